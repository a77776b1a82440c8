// The stb functions the renderer uses (fonts, PNG writing). The desktop links
// Debian's libstb; the browser build compiles them from the same headers.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
