#pragma once
// The GLES 3 entry points: libepoxy on the desktop, the browser's WebGL 2
// through emscripten's GLES 3 headers. The one place the choice is made.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
