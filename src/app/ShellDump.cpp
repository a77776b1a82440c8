#include "app/ShellDump.h"

#include "app/GameApp.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"

void ShellDump::AddTo(GameApp& app, mg::Json& j) {
  mg::Scene* scene = app.scene();
  mg::Json urls = mg::Json::array();
  if (mg::UrlOpener* opener = scene->services().urls)
    for (const std::string& u : opener->opened()) urls.push_back(u);
  j["urls"] = urls;
}
