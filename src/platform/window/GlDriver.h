#pragma once

namespace platform {

// Keeps the loaded GL driver (Mesa's *_dri.so and what it pulled in) in the process until
// it ends. Drivers build process-wide state once (their compiler, CPU tables) and may
// register exit handlers; unloading one when the last window closes strands that state
// (leak checkers report it as lost) and can crash at exit. Call it with a context current.
void KeepGlDriverLoaded();

}  // namespace platform
