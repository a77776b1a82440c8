#include "ui/MonsterCardInfo.h"

void MonsterCardInfo::Start() {}
void MonsterCardInfo::InitInfo(int32_t newId, const std::string&, const std::string&,
                               const std::string&, const std::string&) {
  id = newId;
}
void MonsterCardInfo::SelectMonster() { OnSelectMonsterEvent.Invoke(id); }
