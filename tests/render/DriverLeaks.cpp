// The system's display and GL drivers (D-Bus, Mesa's compiler) keep a few allocations until the
// process ends; they are not ours, so the leak checker of sanitizer builds is told to pass them.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libLLVM\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libSDL2\n";
}
