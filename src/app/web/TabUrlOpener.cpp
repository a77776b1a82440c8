#include "app/web/TabUrlOpener.h"

#include <emscripten.h>

namespace mg {

namespace {
// "noopener": the new page gets no handle back to the game's page.
EM_JS(void, OpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
}  // namespace

void TabUrlOpener::Launch(const std::string& url) { OpenTab(url.c_str()); }

}  // namespace mg
