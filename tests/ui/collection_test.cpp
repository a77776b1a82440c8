// The collection popup and its detail view.
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HudFixture.h"
#include "ui/MonsterCardInfo.h"
#include "ui/MonsterCollectionPanel.h"
#include "ui/MonsterDetailInfo.h"
#include "ui/MonsterStatsElement.h"

// Opens the collection the way the HUD does and reads back the cards a player would see.
class CollectionFixture : public HudFixture {
 protected:
  // Runs one second of frames so the showing can finish. The result is null if the popup opened
  // last is of another type, so callers check it before use.
  MonsterCollectionPanel* Open() {
    ui_->ShowMonsterCollectionPopup();
    Run(1);
    return dynamic_cast<MonsterCollectionPanel*>(ui_->popupManager->openPopups().back());
  }
  static std::vector<int32_t> ShownIds(MonsterCollectionPanel* p) {
    std::vector<int32_t> ids;
    // The container also holds inactive cards for forms outside the pool, and those do not count
    // as shown.
    for (mg::Transform* t : p->_contentCards->children())
      if (t->gameObject->activeSelf()) ids.push_back(t->gameObject->GetComponent<MonsterCardInfo>()->id);
    return ids;
  }
};

TEST_F(CollectionFixture, CardsFollowThePoolAndSkipFormsWithoutARecord) {
  // Form 99 has no configuration, and the rest are out of numeric order, so the test sees both the
  // skipping and the pool's order.
  profile().monsterPool = {0, 99, 15, 1};
  const int warnings = mg::Log::Count(mg::LogLevel::Warning);
  MonsterCollectionPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_contentCards->children().size(), config_->monsterConfigs.size());
  EXPECT_EQ(ShownIds(panel), (std::vector<int32_t>{0, 15, 1}));
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Warning), warnings + 1);
  EXPECT_EQ(mg::Log::LastLine(), "collection: form 99 has no record; its card is left out");
  // Form 15 is third in the pool but second among the cards: the skipped form leaves no gap.
  auto* card = panel->_contentCards->children()[1]->gameObject->GetComponent<MonsterCardInfo>();
  EXPECT_EQ(card->_avatarImg->sprite, "portrait/15");
  EXPECT_EQ(card->_backgroundImg->sprite, "button_grey");
  // Rebuilt at every showing.
  profile().monsterPool = {15};
  // The first showing must be over before the popup is opened again with the new pool.
  panel->Hide(0);
  Run(1);
  panel = Open();
  EXPECT_EQ(ShownIds(panel), (std::vector<int32_t>{15}));
}

TEST_F(CollectionFixture, RarityFollowsTheStars) {
  struct Case {
    int32_t form;
    int32_t rarity;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {26, 3}, {30, 3}};
  // The pairs 2 and 3, 5 and 6, 8 and 9 stand on both sides of each step, and forms 26 and 30 stay
  // at the top value of 3.
  for (const Case& c : cases) EXPECT_EQ(config_->monsterConfigs.at(c.form).rarity, c.rarity) << c.form;
}

TEST_F(CollectionFixture, DetailViewStepsAlongTheLineAndHidesWhatIsNotObtained) {
  profile().monsterPool = {0, 1, 6};
  MonsterCollectionPanel* panel = Open();
  // Pressing a card opens its form.
  auto* card = panel->_contentCards->children()[1]->gameObject->GetComponent<MonsterCardInfo>();
  card->SelectMonster();
  MonsterDetailInfo* d = panel->_monsterDetailInfo;
  ASSERT_TRUE(d->gameObject->activeSelf());
  EXPECT_EQ(d->shownId(), 1);
  EXPECT_EQ(d->line(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(d->_envolveForm, 1);
  int stars = 0;
  for (mg::Transform* s : d->_starContainer->children()) stars += s->gameObject->activeSelf();
  EXPECT_EQ(stars, 2);
  EXPECT_EQ(d->_monsterStatsElements[0]->_statsValue->text, "17");
  EXPECT_EQ(d->_monsterStatsElements[1]->_statsValue->text, "8");
  EXPECT_EQ(d->_monsterStatsElements[3]->_statsName->text, "AS");
  EXPECT_EQ(d->_monsterStatsElements[3]->_statsValue->text, "1.17");  // the content's attack speed

  struct Step {
    bool next;
    int32_t id;
    const char* name;
    const char* portrait;
  } steps[] = {{true, 2, "???", "silhouette/2"},
               {false, 1, "Twig Archer", "portrait/1"},
               {false, 0, "Sprout Slinger", "portrait/0"},
               {false, 0, "Sprout Slinger", "portrait/0"}};  // nothing before the first form
  // The steps run on from form 1: forward to 2, which is masked, back to 1, back to 0, and once
  // more without moving.
  for (const Step& s : steps) {
    if (s.next) d->OnClickNextForm();
    else d->OnClickPreviousForm();
    EXPECT_EQ(d->shownId(), s.id);
    EXPECT_EQ(d->_nameText->text, s.name);
    EXPECT_EQ(d->_portraitImg->sprite, s.portrait);
  }
  EXPECT_FALSE(d->_previousButton->activeSelf());

  // The line's skills: form 6's is known, form 10's locked.
  d->Init(6);
  EXPECT_EQ(d->_nameOfSkill->text, "Ember Drop");
  EXPECT_FALSE(d->_skillElementMonsterDetails[0].lockObj->activeSelf());
  EXPECT_TRUE(d->_skillElementMonsterDetails[1].lockObj->activeSelf());
  d->OnSelectSkillSlot(1);
  // A locked slot can be selected, but its skill name stays masked.
  EXPECT_EQ(d->_nameOfSkill->text, "???");
  d->Init(10);
  // Form 10 ends the line, so there is nothing to step forward to.
  EXPECT_FALSE(d->_nextButton->activeSelf());

  d->OnClickClose();
  Run(0.5f);
  EXPECT_FALSE(d->gameObject->activeSelf());
}

TEST(MonsterStatsElement, GeneralDecimal) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{0, "0"}, {2, "2"}, {1.05f, "1.05"}, {0.5f, "0.5"}, {1234567.0f, "1234567"}, {-3.25f, "-3.25"}};
  // The texts carry no trailing zeros and no exponent, even at seven digits; 1.05 has no exact
  // float, yet it must print as two decimals.
  for (const Case& c : cases) EXPECT_EQ(MonsterStatsElement::GeneralDecimal(c.v), c.text);
}
