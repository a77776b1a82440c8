#pragma once
// The OpenGL functions the renderer draws with: desktop OpenGL 3.3 core
// through epoxy, or in the browser WebGL 2 through the OpenGL ES 3.0 headers.
#if MERGELING_WEB
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
