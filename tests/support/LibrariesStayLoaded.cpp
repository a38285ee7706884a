// Linked into leak-checked test binaries: libraries are never unloaded, so
// what the GL driver allocates can still be named when the leak report is
// written at exit, and suppressed by library name.
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
