// LeakSanitizer asks the program for suppressions at start-up. The GL tests' hidden window
// brings in SDL's D-Bus connection and Mesa's driver, which keep allocations for the life
// of the process; none of that is ours. Matches any frame of a leak's stack.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libLLVM\n"
         "leak:_dri.so\n"
         "leak:libgallium\n";
}
