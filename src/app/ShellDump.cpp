/*
 * Adds the opened addresses, music, tutorial flags and popup details to a dump object that the
 * caller has already begun. AddTo reads the live scene and the singleton managers, and hands each
 * open popup to AddPopupState, which recognises two popup classes by dynamic_cast and uses
 * DetailJson for the monster detail panel. Values are mostly taken from the widgets themselves, so
 * the dump tells what is displayed rather than what the data says. A missing manager or widget
 * gives null, false, an empty value or -1, and does not stop the dump.
 */
#include "app/ShellDump.h"

#include "app/GameApp.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "data/ConfigManager.h"
#include "data/StringConstant.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/MonsterCardInfo.h"
#include "ui/MonsterCollectionPanel.h"
#include "ui/MonsterDetailInfo.h"
#include "ui/MonsterStatsElement.h"
#include "ui/PopupManager.h"
#include "ui/SettingPopup.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace {

// A missing label and an empty one both come out as "", so the dump can't tell them apart.
std::string TextOf(const mg::Text* t) { return t ? t->text : std::string(); }

// Gives null unless the panel is there, its own object is active and a monster has been set on it.
// The fields below rely on this check, as they read through the panel without testing it again.
mg::Json DetailJson(const MonsterDetailInfo* d) {
  if (!d || !d->gameObject->activeSelf() || !d->_monsterScriptable) return nullptr;
  mg::Json stats = mg::Json::object();
  // Keyed by the displayed name, so two elements showing the same name leave one entry, with the
  // later value.
  for (const MonsterStatsElement* s : d->_monsterStatsElements)
    if (s) stats[TextOf(s->_statsName)] = TextOf(s->_statsValue);
  // Counts the star objects switched on, not a number from the config: five children with three
  // active give 3.
  int stars = 0;
  if (d->_starContainer)
    for (const mg::Transform* t : d->_starContainer->children()) stars += t->gameObject->activeSelf() ? 1 : 0;
  mg::Json skills = mg::Json::array();
  for (const SkillElementMonsterDetail& e : d->_skillElementMonsterDetails) {
    // A skill slot counts as shown when the parent object of its icon is active. Skipped slots
    // leave no gap, so an index in `skills` is not always the slot's index in the panel.
    if (!e.icon || !e.icon->transform().parent() || !e.icon->transform().parent()->gameObject->activeSelf()) continue;
    skills.push_back({{"name", TextOf(e.skillName)},
                      {"locked", e.lockObj && e.lockObj->activeSelf()},
                      {"selected", e.selectObj && e.selectObj->activeSelf()}});
  }
  return {{"id", d->shownId()},
          {"name", TextOf(d->_nameText)},
          {"rarity", d->_rarityImg ? d->_rarityImg->sprite : ""},
          {"type", d->_typeIconImg ? d->_typeIconImg->sprite : ""},
          {"portrait", d->_portraitImg ? d->_portraitImg->sprite : ""},
          {"envolveForm", d->_envolveForm},
          {"stars", stars},
          {"line", d->line()},
          {"stats", stats},
          {"skill", TextOf(d->_nameOfSkill)},
          {"skillDescription", TextOf(d->_description)},
          {"skills", skills},
          {"previous", d->_previousButton && d->_previousButton->activeSelf()},
          {"next", d->_nextButton && d->_nextButton->activeSelf()}};
}

// Leaves the entry as it is for a popup of any other class.
void AddPopupState(BasePopup* p, mg::Json& entry) {
  if (auto* c = dynamic_cast<MonsterCollectionPanel*>(p)) {
    mg::Json cards = mg::Json::array();
    int hidden = 0;
    if (c->_contentCards) {
      for (const mg::Transform* t : c->_contentCards->children()) {
        const auto* card = t->gameObject->GetComponent<MonsterCardInfo>();
        // Children without a card component are counted as hidden too, so `hiddenCards` plus the
        // length of `cards` equals the number of children.
        if (!card || !t->gameObject->activeSelf()) {
          ++hidden;
          continue;
        }
        // The card carries just its id; type and rarity come from the config table, and stay -1
        // when the table or the id's row is missing.
        const MonsterScriptable* config = nullptr;
        if (ConfigManager::Instance) {
          auto it = ConfigManager::Instance->monsterConfigs.find(card->id);
          if (it != ConfigManager::Instance->monsterConfigs.end()) config = &it->second;
        }
        cards.push_back({{"id", card->id},
                         {"name", TextOf(card->_nameText)},
                         {"hp", TextOf(card->_hpText)},
                         {"damage", TextOf(card->_damageText)},
                         {"type", config ? config->type : -1},
                         {"rarity", config ? config->rarity : -1},
                         {"portrait", card->_avatarImg ? card->_avatarImg->sprite : ""},
                         {"alpha", mg::FloatToJson(mg::CanvasGroup::EffectiveAlpha(*t->gameObject))}});
      }
    }
    entry["cards"] = cards;
    entry["hiddenCards"] = hidden;
    // The scroll view is looked for on the direct parent of the card container. Putting another
    // object between the two would turn `scroll` into null.
    const mg::ScrollRect* scroll = nullptr;
    if (c->_contentCards && c->_contentCards->parent())
      scroll = c->_contentCards->parent()->gameObject->GetComponent<mg::ScrollRect>();
    entry["scroll"] = scroll ? mg::Json{{"position", mg::FloatToJson(scroll->position())},
                                        {"max", mg::FloatToJson(scroll->MaxPosition())}}
                             : mg::Json(nullptr);
    entry["detail"] = DetailJson(c->_monsterDetailInfo);
  }
  if (auto* s = dynamic_cast<SettingPopup*>(p)) {
    entry["slider"] = s->_musicSlider ? mg::FloatToJson(s->_musicSlider->value()) : mg::Json(nullptr);
    entry["icon"] = s->_musicIconImage ? mg::Json(s->_musicIconImage->sprite) : mg::Json(nullptr);
  }
}

}  // namespace

// Call this after `popups` has been filled in from the same open popups. Without that member the
// popup details are left out, and the rest is still added.
void ShellDump::AddTo(GameApp& app, mg::Json& j) {
  mg::Scene* scene = app.scene();
  mg::Json urls = mg::Json::array();
  if (mg::UrlOpener* opener = scene->services().urls)
    for (const std::string& u : opener->opened()) urls.push_back(u);
  j["urls"] = urls;

  UIManager* ui = UIManager::Instance;
  mg::Json music = nullptr;
  // Needs the UI manager, its sound manager and the audio source; if one is missing, `music` stays
  // null.
  if (SoundManager* sm = ui ? ui->soundManager : nullptr; sm && sm->_myAudioSource) {
    mg::AudioPlayer* a = sm->_myAudioSource;
    music = {{"track", a->clip()},
             {"playing", a->isPlaying()},
             {"volume", mg::FloatToJson(a->volume())},
             {"chosenVolume", mg::FloatToJson(sm->_currentMusicVolume)},
             {"tracks", sm->_bgMusicAudioClips}};
  }
  j["music"] = music;

  mg::Json tutorials = mg::Json::object();
  for (const char* key : {StringConstant::key_Tutorial_MergeMonster, StringConstant::key_Tutorial_OpenCollectionMonster,
                          StringConstant::key_Tutorial_ClickBuyMonster, StringConstant::key_Tutorial_SellMonster})
    tutorials[key] = TutorialManager::Flag(key);
  // The two hints tell whether the hint object is switched on now, unlike the stored flags above
  // them.
  tutorials["buyHint"] = ui && ui->buyHeroTut && ui->buyHeroTut->activeSelf();
  tutorials["collectionHint"] = ui && ui->tooltipMonsterInfo && ui->tooltipMonsterInfo->activeSelf();
  j["tutorials"] = tutorials;

  // The popups' own states, on their entries of `popups` (same order).
  if (ui && ui->popupManager && j.contains("popups")) {
    // Entries are paired with popups by index alone, so the two lists must be in the same order.
    // The double bound keeps the loop inside the shorter list if their lengths differ.
    const auto& open = ui->popupManager->openPopups();
    mg::Json& entries = j["popups"];
    for (size_t i = 0; i < open.size() && i < entries.size(); ++i) AddPopupState(open[i], entries[i]);
  }
}
