#pragma once

#include "platform/core/EngineService.h"

// SIGTERM, SIGINT and SIGHUP end a run the way closing the window does: the frame loop
// stops after the frame under way, the engine and the store close, and the process exits as
// the run would have (0 for a plain run), headless or with a window. Without this, a
// headless run (and a window's on SIGHUP) died by the default action with its store open.
//
// InstallSignalHandlers goes before the window opens (SDL then keeps its own away); the
// service turns a signal into Engine::RequestQuit at the end of each frame.
void InstallSignalHandlers();

class QuitOnSignal : public platform::EngineService {
 public:
  void OnAfterFrame(platform::Engine& engine) override;
};
