#pragma once

namespace platform {

class Engine;
enum class LoadMode;

// A module that plugs into fixed points of the frame loop: the pointer, the UI's press
// delivery, tweens, audio, the renderer. Core knows services only by this interface, so the
// modules above it stay out of the loop's file. The engine owns its services, calls them in
// the order they were added, and destroys them after every scene is gone.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // Frame step 2, before the physics steps: read input, deliver UI presses.
  virtual void OnInput(Engine&) {}
  // Frame step 4, after the per-frame hooks and the routines (tweens advance here).
  virtual void OnAfterFrame(Engine&) {}
  // Frame step 6, only with a window: every service draws in turn (the 3D scene, then the
  // UI), then every service presents (the window swaps its buffers last).
  virtual void OnRender(Engine&) {}
  virtual void OnPresent(Engine&) {}
  // A scene file was read and its objects are about to be built; for a single load the old
  // scenes are already gone. Per-scene state (fog, ambient settings) starts afresh here, so
  // the new scene's creation steps see it reset.
  virtual void OnSceneLoadBegin(Engine&, LoadMode) {}
};

}  // namespace platform
