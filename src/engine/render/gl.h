#pragma once
// The one include of the GL ES 3.0 API; only sources of the renderer include it, never a public header.

#include <GLES3/gl3.h>
