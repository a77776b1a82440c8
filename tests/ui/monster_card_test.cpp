/*
 * Checks the monster card as the HUD uses it: taken from the pool, filled by InitInfo and pressed
 * through a real tap. InitInfo sets the form id, texts and sprites, and looks up the base stats by
 * that id. A press then travels from the button to OnSelectMonsterEvent with the same id. Cards
 * are reused, so the tests also check that neither old stats nor extra button bindings carry over.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HudFixture.h"
#include "ui/MonsterCardInfo.h"

namespace {

using MonsterCardTest = HudFixture;

// A card from the pool, placed on the HUD's popup layer so it can be tapped.
MonsterCardInfo* SpawnCard(mg::Transform* parent) {
  // Null when the pool gives no object; callers assert on the card before using it.
  mg::GameObject* go = mg::Pool::Find("MyPool")->Spawn("MonsterCard");
  if (!go) return nullptr;
  go->transform().SetParent(parent, false);
  return go->GetComponent<MonsterCardInfo>();
}

TEST_F(MonsterCardTest, InitInfoFillsTheCardAndItsBaseStats) {
  // Forms of the shipped content: 0 (type 0, 1 star), 15 (type 1, 1 star), 17 (type 1, 3 stars).
  struct Case {
    int32_t id;
    int32_t type, stars;
    const char* hp;
    const char* damage;
  };
  // One card takes all three forms in turn, so a stat left from the previous form would show.
  // Three stars give four times the one-star values of type 1: 22 to 88 and 3 to 12.
  const Case cases[] = {{15, 1, 1, "22", "3"}, {0, 0, 1, "8", "4"}, {17, 1, 3, "88", "12"}};
  MonsterCardInfo* card = SpawnCard(ui_->canvas);
  ASSERT_NE(card, nullptr);
  for (const Case& c : cases) {
    const MonsterScriptable& config = config_->monsterConfigs.at(c.id);
    ASSERT_EQ(config.type, c.type) << "content changed under the test";
    ASSERT_EQ(config.starNumber, c.stars) << "content changed under the test";
    card->InitInfo(c.id, config.name, "ava_" + std::to_string(c.id), "type_icon", "rarity_bg");
    EXPECT_EQ(card->id, c.id);
    EXPECT_EQ(card->_nameText->text, config.name);
    EXPECT_EQ(card->_avatarImg->sprite, "ava_" + std::to_string(c.id));
    EXPECT_EQ(card->_monsterTypeImg->sprite, "type_icon");
    EXPECT_EQ(card->_backgroundImg->sprite, "rarity_bg");
    EXPECT_EQ(card->_hpText->text, c.hp) << "form " << c.id;
    EXPECT_EQ(card->_damageText->text, c.damage) << "form " << c.id;
  }
}

TEST_F(MonsterCardTest, PressingTheCardRaisesItsFormOnceThroughTheButton) {
  MonsterCardInfo* card = SpawnCard(ui_->canvas);
  ASSERT_NE(card, nullptr);
  // Differs from the id used below, so an event that never fires cannot pass as a selection.
  int32_t selected = -100;
  int calls = 0;
  card->OnSelectMonsterEvent.AddPermanentListener(&selected, "select", [&](int32_t id) {
    selected = id;
    ++calls;
  });
  card->InitInfo(17, "x", "", "", "");
  Tick();  // the card's first frame binds its button
  Tap(ScreenCentre(card->gameObject));
  EXPECT_EQ(selected, 17);
  EXPECT_EQ(calls, 1);

  // Back to the pool and out again: still one call per press.
  mg::Pool::Find("MyPool")->Despawn(card->gameObject);
  MonsterCardInfo* again = SpawnCard(ui_->canvas);
  // The rest relies on getting the same object back, because the listener added above sits on it
  // and is not added again.
  ASSERT_EQ(again, card);
  Tick();
  Tap(ScreenCentre(card->gameObject));
  EXPECT_EQ(calls, 2);
}

TEST_F(MonsterCardTest, AnUnknownFormShowsNoStats) {
  MonsterCardInfo* card = SpawnCard(ui_->canvas);
  ASSERT_NE(card, nullptr);
  card->InitInfo(15, "a", "", "", "");
  card->InitInfo(4242, "ghost", "", "", "");
  EXPECT_EQ(card->id, 4242);
  EXPECT_EQ(card->_nameText->text, "ghost");
  EXPECT_EQ(card->_hpText->text, "") << "not the previous form's";
  EXPECT_EQ(card->_damageText->text, "");
}

}  // namespace
