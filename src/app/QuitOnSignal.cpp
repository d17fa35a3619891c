#include "app/QuitOnSignal.h"

#include <signal.h>

#include "platform/core/Engine.h"

namespace {

volatile sig_atomic_t g_signal = 0;

void Remember(int signal) {
  g_signal = signal;
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  // A second signal while the run closes does the default: a stuck close can still be ended.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void QuitOnSignal::OnAfterFrame(platform::Engine& engine) {
  if (g_signal != 0) engine.RequestQuit();
}
