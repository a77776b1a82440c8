#include "monsters/MonsterFactory.h"

#include <map>

#include "battle/MonsterBase.h"
#include "data/MonsterTemplate.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

using Maker = MonsterBase* (*)(mg::GameObject&, const mg::Json&);

MonsterBase* PlainUnit(mg::GameObject& object, const mg::Json&) { return object.AddComponent<MonsterBase>(); }

// Every kind plays as the plain unit until it has a class of its own.
const std::map<std::string, Maker>& Makers() {
  static const std::map<std::string, Maker> makers = [] {
    std::map<std::string, Maker> m;
    for (const std::string& kind : MonsterTemplate::KnownKinds()) m[kind] = &PlainUnit;
    return m;
  }();
  return makers;
}

}  // namespace

bool MonsterFactory::Knows(const std::string& kind) { return Makers().count(kind) != 0; }

MonsterBase* MonsterFactory::AddUnit(mg::GameObject& object, const std::string& kind, const mg::Json& templateData) {
  auto it = Makers().find(kind);
  if (it == Makers().end()) {
    mg::Log::Error("monster template \"" + object.name + "\": unknown kind \"" + kind + "\"");
    return nullptr;
  }
  return it->second(object, templateData);
}
