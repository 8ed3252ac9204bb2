// What the address and leak checkers of a sanitizer build are told before the program starts.
// Each program's main file includes this header once (it defines the two functions the
// sanitizer runtime asks for); in an ordinary build it defines nothing.
//
// - Leaks the system's display, GL and sound drivers keep until the process ends (D-Bus,
//   Mesa's compiler, ALSA) are not ours, so the leak checker passes them.
// - GCC 12's runtime watches the lookups of dynamic thread-local storage to find each block's
//   extent, and takes a block that happens to start 16 bytes into a page for the header of a
//   glibc older than 2.25, reading the two words before it as an address and a length. Mesa
//   keeps such blocks, so now and then the leak check at exit followed a stray pointer and
//   died ("Tracer caught signal 11") after every test had passed. With the watch off, the
//   checker still scans each thread's stack and static storage and the heap the blocks live in.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libLLVM\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libasound.so\n"
         "leak:libopenal.so\n"
         "leak:libSDL2\n";
}
#endif
