/*
 * Loads the whole content set from the assets directory and refuses it at the first fault. A
 * Loader fills one GameContent step by step: tuning record, monster forms, their templates,
 * animator controllers, levels, with cross-checks placed as soon as the data they need is there.
 * The steps share content_, the form-to-file map and a single error line, which names the file and
 * usually the field at fault. The caller gets either a fully checked content set or nothing.
 */
#include "data/GameContent.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "data/RecordReader.h"
#include "data/RosterRules.h"
#include "data/RewardType.h"
#include "data/StatsEnum.h"
#include "platform/AnimatorController.h"
#include "platform/Resources.h"

namespace {

constexpr const char* kGameConfigFile = "GameConfig.json";
constexpr const char* kMonsterFolder = "MonsterConfigs";
constexpr const char* kLevelFolder = "LevelConfigs";

// The merge lines: ranged forms use ids 0 to 10, melee forms 15 to 26; the
// enemy-level generator counts on these ranges.
constexpr int32_t kRangedFirst = 0, kRangedLast = 10;
constexpr int32_t kMeleeFirst = 15, kMeleeLast = 26;
constexpr int32_t kMaxStars = 20;  // health doubles per star; more would overflow
constexpr const char* kAnimatorFolder = "Animators";  // one controller per kind, "<kind>.json"

// The operations monster clips may call; checking needs only their names.
const mg::AnimationEventRegistry& ClipOperations() {
  // Built once, on first use. The handlers do nothing because the loader parses clips without
  // playing them; an operation that clips may newly call has to be added to this list, too.
  static const mg::AnimationEventRegistry ops = [] {
    mg::AnimationEventRegistry r;
    for (const char* name : {"StartAutoAttack", "AutoAttackRelease", "EndAutoAttack", "StartSkillAttack",
                             "SkillRelease", "EndSkillAttack", "ShowSlashFx", "ShowWeaponFx", "HideWeaponFx",
                             "InvokeAction", "ShowTrail", "SpawnOnHandPunchFx", "ShowSkillFx"})
      r.Add(name, [](mg::GameObject&, std::optional<int>) {});
    return r;
  }();
  return ops;
}

// Pairs a clip tag with an operation name. The controller parser receives these rules together
// with the operation names above.
const std::vector<mg::ClipRule>& ClipRules() {
  static const std::vector<mg::ClipRule> rules = {{"attack", "EndAutoAttack"}, {"cast", "EndSkillAttack"}};
  return rules;
}

// Shortens a number for error messages. to_string writes six decimals, so 0.7 arrives as
// "0.700000" and leaves as "0.7", while 100 becomes "100." and then "100". The zeros before the
// point survive because the loop stops at the point.
std::string Num(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

bool InLine(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Loads one content set, stopping at the first fault with its one-line error.
class Loader {
 public:
  explicit Loader(const std::string& assetsDir) : res_(assetsDir) {}

  // Runs the steps in order, and && stops at the first one that fails. The order matters:
  // CheckMonsters needs the tuning record and every form, CheckCastEvents needs templates and
  // controllers, and the level and reward checks look up forms by id.
  std::optional<GameContent> Run(std::string* error) {
    bool ok = LoadGameConfig() && LoadMonsters() && CheckMonsters() && LoadTemplates() &&
              LoadAnimators() && CheckCastEvents() && CheckKindForms() && LoadLevels() && CheckFirstTimeReward();
    if (!ok) {
      // The caller may pass null when it does not want the message.
      if (error) *error = error_;
      return std::nullopt;
    }
    // Moves the result out, so a Loader is good for one Run only.
    return std::move(content_);
  }

 private:
  // "<file>: field "<path>": <what>", or "<file>: <what>" without a field.
  bool Fail(const std::string& file, const std::string& field, const std::string& what) {
    // Records the message and always returns false, so a check can report and give up in one
    // return statement.
    error_ = res_.DisplayName(file) + ": " + (field.empty() ? what : "field \"" + field + "\": " + what);
    return false;
  }
  // For messages that already name their file, such as those from the resource reader or the
  // controller parser.
  bool FailRaw(const std::string& line) {
    error_ = line;
    return false;
  }

  // The file's JSON object, or nothing after a failure.
  std::optional<mg::Json> ReadObject(const std::string& file) {
    // Chains reading and parsing; whichever of them fails has set error_ by the time the empty
    // result is returned, so callers just return false.
    std::string why;
    auto text = res_.ReadText(file, &why);
    if (!text) {
      FailRaw(why);
      return std::nullopt;
    }
    return ParseObject(file, *text);
  }

  std::optional<mg::Json> ParseObject(const std::string& file, const std::string& text) {
    std::string why;
    auto json = mg::ParseJson(text, &why);
    if (!json) {
      Fail(file, "", "not valid JSON (" + why + ")");
      return std::nullopt;
    }
    // A bare array or number is valid JSON too, but a record is read by field name and needs an
    // object.
    if (!json->is_object()) {
      Fail(file, "", "expected a JSON object");
      return std::nullopt;
    }
    return json;
  }

  // Works for a record type with a Read(RecordReader&) method. That method reports nothing itself;
  // its faults gather in the reader and are examined here afterwards.
  template <class T>
  bool ReadRecordFile(const std::string& file, T& out) {
    auto json = ReadObject(file);
    if (!json) return false;
    RecordReader reader(*json, RecordReader::Mode::Strict);
    out.Read(reader);
    if (!reader.ok()) {
      error_ = res_.DisplayName(file) + ": " + reader.problem();
      return false;
    }
    return true;
  }

  bool NeedSprites(const std::map<int32_t, std::string>& map, const char* field, int32_t last,
                   const char* what) {
    // Requires every key from 0 to last, so with last = 1 both 0 and 1 must be present. Keys
    // beyond last are allowed, but the loop below still refuses an empty name for them.
    for (int32_t k = 0; k <= last; ++k)
      if (!map.count(k))
        return Fail(kGameConfigFile, field, "no sprite for " + std::string(what) + " " + std::to_string(k));
    for (const auto& [k, sprite] : map)
      if (sprite.empty())
        return Fail(kGameConfigFile, std::string(field) + "." + std::to_string(k), "empty sprite name");
    return true;
  }

  bool LoadGameConfig() {
    // A reference, so the record is filled in place inside the content set.
    GameConfig& g = content_.gameConfig;
    if (!ReadRecordFile(kGameConfigFile, g)) return false;
    if (!NeedSprites(g.monsterTypeIcons, "monsterTypeIcons", 1, "monster type")) return false;
    // Only rarity 0 is required here. Other rarities are checked in CheckMonsters, against the
    // forms that use them.
    if (!NeedSprites(g.raritySprites, "raritySprites", 0, "rarity")) return false;
    if (!NeedSprites(g.statsIconSprites, "statsIconSprites", kLastStatsEnum, "stat")) return false;
    if (!NeedSprites(g.rewardTypeList, "rewardTypeList", kLastRewardType, "reward type")) return false;
    // A minimum of 0 would offer 0 coins on every reload, a negative one pay
    // for a clock moved back.
    if (g.minOffilneReward < 1) return Fail(kGameConfigFile, "minOffilneReward", "must be at least 1");
    // Equal limits are accepted; the earlier test has already put the minimum at 1 or more, so the
    // maximum is at least 1 as well.
    if (g.maxOffilneReward < g.minOffilneReward)
      return Fail(kGameConfigFile, "maxOffilneReward", "must not be below minOffilneReward");
    // The daily wheel's delays and spin counts default to 0 in GameConfig, so a file that leaves
    // one out is refused here as well as one that sets it to 0.
    const std::pair<const char*, int32_t> atLeastOne[] = {
        {"delayNextSpinMinute", g.delayNextSpinMinute},
        {"delayNextSpinFreeMinute", g.delayNextSpinFreeMinute},
        {"maxDailySpinVideo", g.maxDailySpinVideo},
        {"maxDailySpinFree", g.maxDailySpinFree},
    };
    for (const auto& [name, v] : atLeastOne)
      if (v < 1) return Fail(kGameConfigFile, name, "must be at least 1");
    if (g.levelShowSpinOnHome < 0) return Fail(kGameConfigFile, "levelShowSpinOnHome", "must not be negative");
    return true;
  }

  // Reads each form and checks it on its own before storing it. References between forms wait for
  // CheckMonsters, because a form may name one whose file comes later.
  bool LoadMonsters() {
    std::string why;
    auto files = res_.ListFolder(kMonsterFolder, ".json", &why);
    if (!files) return FailRaw(why);
    for (const std::string& file : *files) {
      MonsterScriptable m;
      if (!ReadRecordFile(file, m)) return false;
      if (!CheckForm(file, m)) return false;
      // The insertion doubles as the duplicate test: if the id is taken, the map keeps the first
      // file, and the message can name both.
      auto [it, fresh] = fileOf_.emplace(m.id, file);
      if (!fresh)
        return Fail(file, "id", "form " + std::to_string(m.id) + " is already defined in " +
                                    res_.DisplayName(it->second));
      // The map of forms is sorted by id, so this list keeps the reading order and lets
      // CheckMonsters report faults in file order.
      order_.emplace_back(file, m.id);
      content_.monsterConfigs.emplace(m.id, std::move(m));
    }
    return true;
  }

  // One form on its own; references to other forms are checked once all are read.
  bool CheckForm(const std::string& file, const MonsterScriptable& m) {
    // Must precede the id tests: they have a branch for type 0 and one for type 1, and another
    // type would slip past both.
    if (m.type != 0 && m.type != 1) return Fail(file, "type", "must be 0 (ranged) or 1 (melee)");
    if (m.starNumber < 1 || m.starNumber > kMaxStars)
      return Fail(file, "starNumber", "must be from 1 to " + std::to_string(kMaxStars));
    // Together the branches keep ids from being negative, which leaves -1 free to mean "no form".
    // A boss may use 11 to 14, or 27 and up.
    if (m.isBoss) {
      if (InLine(m.id, kRangedFirst, kRangedLast) || InLine(m.id, kMeleeFirst, kMeleeLast) || m.id < 0)
        return Fail(file, "id", "a boss needs an id outside the merge lines (0 to 10 and 15 to 26)");
      if (m.nextFormId != -1) return Fail(file, "nextFormId", "a boss does not merge; must be -1");
    } else if (m.type == 0 && !InLine(m.id, kRangedFirst, kRangedLast)) {
      return Fail(file, "id", "a ranged form's id must be from 0 to 10");
    } else if (m.type == 1 && !InLine(m.id, kMeleeFirst, kMeleeLast)) {
      return Fail(file, "id", "a melee form's id must be from 15 to 26");
    }
    if (m.name.empty()) return Fail(file, "name", "must not be empty");
    if (m.avatar.empty()) return Fail(file, "avatar", "must not be empty");
    // A cost of 0 passes here; CheckMonsters asks for more from the two forms the board sells.
    if (m.cost < 0) return Fail(file, "cost", "must not be negative");
    if (m.hp < 0) return Fail(file, "hp", "must not be negative");
    if (m.damage < 0) return Fail(file, "damage", "must not be negative");

    // One row of the limits table. The open flags decide whether an end itself is accepted, and
    // they also choose the bracket shown in the message.
    struct Range {
      const char* field;
      float value;
      float low;
      bool lowOpen;  // the low end itself is refused
      float high;
      bool highOpen;
    };
    const SkillInfo& s = m.skillInfo;
    const Range ranges[] = {
        {"scaleAmount", m.scaleAmount, 0, true, 10, false},
        {"def", m.def, 0, false, 1000, false},
        {"movementSpeed", m.movementSpeed, 0, true, 20, false},
        {"attackSpeed", m.attackSpeed, 0, true, 2, true},
        {"delayAttackTime", m.delayAttackTime, 0, true, 60, false},
        {"attackRange", m.attackRange, 0, true, 20, false},
        {"autoAttackTime", m.autoAttackTime, 0, true, 60, false},
        {"skillInfo.castTime", s.castTime, 0, false, 60, false},
        {"skillInfo.skillRange", s.skillRange, 0, false, 20, false},
        {"skillInfo.skillDamage", s.skillDamage, 0, false, 100, false},
        {"skillInfo.cooldown", s.cooldown, 0, false, 600, false},
        {"skillInfo.buff.aliveTime", s.buff.aliveTime, 0, false, 600, false},
        {"skillInfo.buff.intervalTime", s.buff.intervalTime, 0, false, 600, false},
        {"skillInfo.buff.amount", s.buff.amount, -100, false, 100, false},
    };
    for (const Range& r : ranges) {
      // Both tests ask whether the value is inside, so a NaN fails them and is refused. An
      // attackSpeed of 2 fails the open high end and is reported as "2 is outside (0, 2)".
      const bool low = r.lowOpen ? r.value > r.low : r.value >= r.low;
      const bool high = r.highOpen ? r.value < r.high : r.value <= r.high;
      if (!low || !high)
        return Fail(file, r.field,
                    Num(r.value) + " is outside " + (r.lowOpen ? "(" : "[") + Num(r.low) + ", " +
                        Num(r.high) + (r.highOpen ? ")" : "]"));
    }
    // The table accepts a cast time of 0 because a form without a skill has no use for one. A
    // cooldown above 0 is what marks a form as having a skill, here and in CheckCastEvents.
    if (s.cooldown > 0 && s.castTime <= 0)
      return Fail(file, "skillInfo.castTime", "a form with a skill needs a cast time above 0");
    return true;
  }

  // Checks what one form's file cannot show: icons and card backgrounds in the tuning record, the
  // next form in the merge line, and the presence of the forms for sale.
  bool CheckMonsters() {
    const auto& forms = content_.monsterConfigs;
    const GameConfig& g = content_.gameConfig;
    for (const auto& [file, id] : order_) {
      const MonsterScriptable* m = &forms.at(id);
      if (!g.monsterTypeIcons.count(m->type))
        return Fail(file, "type", "no icon for type " + std::to_string(m->type) +
                                      " in GameConfig.json monsterTypeIcons");
      if (!g.raritySprites.count(m->rarity))
        return Fail(file, "rarity", "no card background for rarity " + std::to_string(m->rarity) +
                                        " in GameConfig.json raritySprites");
      // The last form of a merge line has no successor, so the remaining tests do not apply.
      if (m->nextFormId == -1) continue;
      auto next = forms.find(m->nextFormId);
      if (next == forms.end())
        return Fail(file, "nextFormId", "form " + std::to_string(m->nextFormId) + " does not exist");
      const MonsterScriptable& n = next->second;
      if (n.isBoss) return Fail(file, "nextFormId", "form " + std::to_string(n.id) + " is a boss");
      if (n.type != m->type)
        return Fail(file, "nextFormId", "form " + std::to_string(n.id) + " is of type " +
                                            std::to_string(n.type) + ", not " + std::to_string(m->type));
      // Exactly one star more per merge also rules out loops: a form cannot lead back to itself,
      // and since stars end at 20, every merge line ends.
      if (n.starNumber != m->starNumber + 1)
        return Fail(file, "nextFormId", "form " + std::to_string(n.id) + " has " +
                                            std::to_string(n.starNumber) + " stars; a merge must give " +
                                            std::to_string(m->starNumber + 1));
    }
    // The board sells one base form of each type, so a content set lacking either is refused, even
    // if every file in it is sound.
    const std::pair<int32_t, const char*> sold[] = {{GameContent::kRangedBaseForm, "ranged"},
                                                    {GameContent::kMeleeBaseForm, "melee"}};
    for (const auto& [id, what] : sold) {
      auto it = forms.find(id);
      if (it == forms.end())
        return Fail(kMonsterFolder, "id",
                    "no form has id " + std::to_string(id) + ", the " + what + " form the board sells");
      // The form exists at this point, so its file is in fileOf_ and at() cannot throw.
      if (it->second.cost <= 0)
        return Fail(fileOf_.at(id), "cost", "a form the board sells needs a price above 0");
    }
    return true;
  }

  // Loads exactly one template per form, found by the form's id. Later steps rely on this when
  // they call monsterTemplates.at(id) without a test.
  bool LoadTemplates() {
    for (const auto& [id, form] : content_.monsterConfigs) {
      const std::string file = mg::Resources::TemplateFile(GameContent::MonsterTemplatePath(id));
      std::string why;
      auto text = res_.ReadText(file, &why);
      if (!text) return FailRaw(why + " (the template of form " + std::to_string(id) + ")");
      auto json = ParseObject(file, *text);
      if (!json) return false;
      MonsterTemplate t;
      // The template also carries data of the kind's own (model, clips); only
      // the members read here are checked.
      RecordReader r(*json, RecordReader::Mode::Strict);
      // The kind is required and checked first because it decides which further fields
      // CheckKindValues demands.
      r.Require("kind");
      r.Read("kind", t.kind);
      if (!r.ok()) return FailRaw(res_.DisplayName(file) + ": " + r.problem());
      if (!MonsterTemplate::IsKnownKind(t.kind)) return Fail(file, "kind", "unknown kind \"" + t.kind + "\"");
      if (!CheckKindValues(file, t.kind, r)) return false;
      // The JSON is moved only after the last read through r, which was built on it. The template
      // keeps the whole document, including the members not checked here.
      t.data = std::move(*json);
      content_.monsterTemplates.emplace(id, std::move(t));
    }
    return true;
  }

  // The values a template may carry for its kind (the generic kinds are
  // configured by them alone): pooled names that are not empty, speeds and
  // scales above 0. Whether a pooled name exists is checked where the pool's
  // templates are registered.
  bool CheckKindValues(const std::string& file, const std::string& kind, RecordReader& r) {
    // Required fields come from two places: the roster rules for the kind, and the projectile and
    // impact names that RangeMonster needs. The reads below apply to every kind, so an optional
    // field with a bad value is refused as well.
    for (const char* field : RosterRules::RequiredTemplateFields(kind)) r.Require(field);
    if (kind == "RangeMonster") {
      r.Require("_projectileName");
      r.Require("_impactFxName");
    }
    for (const char* field : {"_projectileName", "_impactFxName"}) {
      std::string name;
      r.Read(field, name);
      if (!r.ok()) return FailRaw(res_.DisplayName(file) + ": " + r.problem());
      // An absent name leaves the string empty too, so Has tells a missing field, which is fine
      // here, from one written as "".
      if (name.empty() && r.Has(field)) return Fail(file, field, "must not be empty");
    }
    struct Positive {
      const char* field;
      float value;
      bool zeroAllowed;
    };
    // The numbers are starting values for fields the template leaves out, and each passes its own
    // test. They serve only this check; what is stored is the JSON.
    Positive values[] = {{"_arrowFlySpeed", 10, false},
                         {"_projectileScale", 0.7f, false},
                         {"_projectileScaleTime", 0, true},
                         {"_impactScale", 0.3f, false},
                         {"_hitFxScale", 0.5f, false}};
    for (Positive& v : values) {
      r.Read(v.field, v.value);
      if (!r.ok()) return FailRaw(res_.DisplayName(file) + ": " + r.problem());
      // Written as a negated "is valid" test, so a NaN would fail as well. Only
      // _projectileScaleTime may be 0.
      if (v.zeroAllowed ? !(v.value >= 0) : !(v.value > 0))
        return Fail(file, v.field, v.zeroAllowed ? "must not be negative" : "must be above 0");
    }
    bool parabola = true;
    // Read only so that a value of the wrong type is reported; the result itself is not used.
    r.Read("_isParabola", parabola);
    if (!r.ok()) return FailRaw(res_.DisplayName(file) + ": " + r.problem());
    return true;
  }

  // Every controller in the folder; a kind without one plays the plain clips.
  bool LoadAnimators() {
    std::error_code ec;
    // The folder is optional: without it there are no controllers, and the step succeeds. The
    // error_code overload keeps a file system problem from throwing.
    if (!std::filesystem::is_directory(res_.FullPath(kAnimatorFolder), ec)) return true;
    std::string why;
    auto files = res_.ListFolder(kAnimatorFolder, ".json", &why);
    if (!files) return FailRaw(why);
    for (const std::string& file : *files) {
      auto text = res_.ReadText(file, &why);
      if (!text) return FailRaw(why);
      auto controller = mg::AnimatorController::Parse(*text, res_.DisplayName(file), ClipOperations(),
                                                      ClipRules(), &why);
      if (!controller) return FailRaw(why);
      // The file name without its extension is the kind, so "Animators/RangeMonster.json" serves
      // every form whose template has the kind "RangeMonster".
      const std::string kind = std::filesystem::path(file).stem().string();
      if (auto fault = RosterRules::CheckClips(kind, controller->clips())) return Fail(file, fault->field, fault->what);
      // Keeps the file name beside the controller because CheckCastEvents reports its faults
      // against that file.
      controllers_.emplace(kind, std::make_pair(file, std::move(controller)));
    }
    return true;
  }

  // A cast ends when its time is up, whatever its clip is doing, so every cast
  // event must come within the cast time of each form that casts with it.
  bool CheckCastEvents() {
    // Goes form by form, since forms of one kind share a controller but may have different cast
    // times. The shortest cast time among those that cast therefore limits the kind's cast events.
    for (const auto& [id, form] : content_.monsterConfigs) {
      if (form.skillInfo.cooldown <= 0) continue;  // never casts
      auto c = controllers_.find(content_.monsterTemplates.at(id).kind);
      // Without a controller there are no clip events to compare.
      if (c == controllers_.end()) continue;
      const auto& [file, controller] = c->second;
      const auto& clips = controller->clips();
      for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].tag != "cast") continue;
        for (size_t k = 0; k < clips[i].events.size(); ++k) {
          const float t = clips[i].events[k].time;
          // An event exactly at the cast time is accepted. With a cast time of 0.5, an event at
          // 0.6 is refused, and the message names the controller's file and field first, then the
          // form and its file.
          if (t > form.skillInfo.castTime)
            return Fail(file, "clips[" + std::to_string(i) + "].events[" + std::to_string(k) + "].time",
                        Num(t) + " is past the cast time " + Num(form.skillInfo.castTime) + " of form " +
                            std::to_string(id) + " (" + res_.DisplayName(fileOf_.at(id)) + ")");
        }
      }
    }
    return true;
  }

  // The kinds' own needs of each form (see RosterRules).
  bool CheckKindForms() {
    // The largest scale is taken over all forms, bosses included, before any form is checked,
    // because the rule compares each form with the whole roster.
    float largest = 0;
    for (const auto& [id, form] : content_.monsterConfigs) largest = std::max(largest, form.scaleAmount);
    for (const auto& [id, form] : content_.monsterConfigs)
      if (auto fault = RosterRules::CheckForm(content_.monsterTemplates.at(id).kind, form, largest))
        return Fail(fileOf_.at(id), fault->field, fault->what);
    return true;
  }

  // Numbers the levels 0, 1, 2 and so on in the order the folder listing gives them. Adding a file
  // in the middle shifts the key of every level after it.
  bool LoadLevels() {
    std::string why;
    auto files = res_.ListFolder(kLevelFolder, ".json", &why);
    if (!files) return FailRaw(why);
    int32_t key = 0;
    for (const std::string& file : *files) {
      LevelScriptable level;
      if (!ReadRecordFile(file, level)) return false;
      if (!CheckLevel(file, level)) return false;
      content_.levelConfigs.emplace(key++, std::move(level));
    }
    return true;
  }

  // Checks a level against the forms already loaded: known form ids, enemy tiles only, and one
  // enemy per tile. The tile range thereby also limits how many enemies a level can hold.
  bool CheckLevel(const std::string& file, const LevelScriptable& level) {
    if (level.monstersInfo.empty()) return Fail(file, "monstersInfo", "a level needs at least one enemy");
    std::set<int32_t> tiles;
    for (size_t i = 0; i < level.monstersInfo.size(); ++i) {
      const MonsterInfo& p = level.monstersInfo[i];
      // Ends in a dot so that a field name can be appended, giving for example
      // "monstersInfo[2].tileId" in the message.
      const std::string at = "monstersInfo[" + std::to_string(i) + "].";
      if (!content_.monsterConfigs.count(p.monsterId))
        return Fail(file, at + "monsterId", "form " + std::to_string(p.monsterId) + " does not exist");
      if (p.tileId < GameContent::kFirstEnemyTile || p.tileId > GameContent::kLastEnemyTile)
        return Fail(file, at + "tileId", "tile " + std::to_string(p.tileId) +
                                             " is not an enemy tile (20 to 39)");
      // insert reports false in second when the tile is already in the set, which makes a separate
      // lookup unnecessary.
      if (!tiles.insert(p.tileId).second)
        return Fail(file, at + "tileId", "tile " + std::to_string(p.tileId) + " is taken twice");
      const std::pair<const char*, float> multis[] = {{"hpBonusMulti", p.hpBonusMulti},
                                                      {"defBonusMulti", p.defBonusMulti},
                                                      {"damageBonusMulti", p.damageBonusMulti}};
      // The low end is open: -0.5 passes and -1 does not. The negated test refuses a NaN, too.
      for (const auto& [name, v] : multis)
        if (!(v > -1 && v <= 10)) return Fail(file, at + name, Num(v) + " is outside (-1, 10]");
    }
    return CheckRewards(file, "winRewardsConfigs", level.winRewardsConfigs) &&
           CheckRewards(file, "loseRewardsConfigs", level.loseRewardsConfigs);
  }

  // Serves both a reward entry and a gift inside a chest; isGift marks the second case. The prefix
  // in at already ends in a dot.
  bool CheckDetail(const std::string& file, const std::string& at, const RewardDetailInfo& d,
                   bool isGift) {
    if (!(d.rate >= 0 && d.rate <= 1)) return Fail(file, at + "rate", Num(d.rate) + " is outside [0, 1]");
    // Each type is checked only for the field it uses, so a coin reward may carry any monsterId.
    switch (d.type) {
      case RewardType::COIN:
        if (d.amount < 0) return Fail(file, at + "amount", "a coin reward must not be negative");
        break;
      case RewardType::MONSTER:
        if (!content_.monsterConfigs.count(d.monsterId))
          return Fail(file, at + "monsterId", "form " + std::to_string(d.monsterId) + " does not exist");
        break;
      case RewardType::CHEST:
        // Refusing this keeps rewards at one level of nesting, which is why CheckRewards needs no
        // recursion.
        if (isGift) return Fail(file, at + "type", "a chest cannot hold a chest");
        break;
    }
    return true;
  }

  // A reward screen has four card slots; a chest opening shows one row of cards.
  static constexpr size_t kMaxRewardEntries = 4;
  static constexpr int32_t kMaxChestGifts = 6;

  // Checks one reward list: its length, each entry, and for a chest its gifts and the draw that
  // picks among them.
  bool CheckRewards(const std::string& file, const std::string& field,
                    const std::vector<RewardConfig>& list) {
    if (list.size() > kMaxRewardEntries)
      return Fail(file, field, std::to_string(list.size()) + " entries; a reward screen shows at most " +
                                   std::to_string(kMaxRewardEntries));
    for (size_t i = 0; i < list.size(); ++i) {
      const RewardConfig& c = list[i];
      const std::string at = field + "[" + std::to_string(i) + "].";
      if (!CheckDetail(file, at + "detailInfo.", c.detailInfo, false)) return false;
      // For other types gifts must be empty, and the draw checks below are skipped.
      if (c.detailInfo.type != RewardType::CHEST) {
        if (!c.gifts.empty()) return Fail(file, at + "gifts", "only a chest has gifts");
        continue;
      }
      if (c.gifts.empty()) return Fail(file, at + "gifts", "a chest needs at least one gift");
      // Sums the weights for the test at the end of the loop body. Three gifts at 0.33 add up to
      // 0.99 and are refused, while 0.3333 each gives 0.9999, which is within the tolerance of
      // 0.001.
      float total = 0;
      bool anyPositive = false;
      for (size_t j = 0; j < c.gifts.size(); ++j) {
        if (!CheckDetail(file, at + "gifts[" + std::to_string(j) + "].", c.gifts[j], true)) return false;
        total += c.gifts[j].rate;
        anyPositive = anyPositive || c.gifts[j].rate > 0;
      }
      const mg::Int2 n = c.giftNumberRange;
      // In this case the rates need not add up to 1, though CheckDetail has still held each of
      // them to the range 0 to 1.
      if (n == mg::Int2{0, 0}) continue;  // every gift, no draw
      // Given in the order low, high: (1, 3) passes, (3, 1) does not. The upper limit is the
      // number of cards in the opening row.
      if (n.x < 0 || n.y < n.x || n.y > kMaxChestGifts)
        return Fail(file, at + "giftNumberRange",
                    "(" + std::to_string(n.x) + ", " + std::to_string(n.y) +
                        ") is not (0, 0) nor a range 0 <= x <= y <= " + std::to_string(kMaxChestGifts));
      // Rates that are all 0 would fail the sum test as well; testing them first gives a message
      // that names the real cause.
      if (!anyPositive) return Fail(file, at + "gifts", "no gift has a rate above 0");
      // A drawn chest's weights must cover the whole unit range.
      if (std::fabs(total - 1.0f) > 1e-3f)
        return Fail(file, at + "gifts", "the gift rates add up to " + Num(total) + ", not 1");
    }
    return true;
  }

  // Kept apart from LoadGameConfig because CheckRewards looks up form ids, and the forms are read
  // after the tuning record.
  bool CheckFirstTimeReward() {
    const auto& reward = content_.gameConfig.firstTimeReward;
    if (!reward) return true;
    return CheckRewards(kGameConfigFile, "firstTimeReward.listReward", reward->listReward);
  }

  mg::Resources res_;
  // Filled as the steps run, and handed out by Run only if every one of them succeeds.
  GameContent content_;
  std::map<int32_t, std::string> fileOf_;  // form id -> its file
  // kind -> (its controller's file, the controller)
  std::map<std::string, std::pair<std::string, std::shared_ptr<const mg::AnimatorController>>> controllers_;
  std::vector<std::pair<std::string, int32_t>> order_;  // (file, form id) in reading order
  // Holds the message of the step that failed. Since loading stops there, no later message
  // replaces it.
  std::string error_;
};

}  // namespace

// Form 15 gives "Prefabs/Monsters/15". The loader turns this into a file name through
// TemplateFile, so the path carries no extension.
std::string GameContent::MonsterTemplatePath(int32_t formId) {
  return "Prefabs/Monsters/" + std::to_string(formId);
}

// Uses a fresh Loader for each call, so no state carries over between loads. The error string is
// written only on failure.
std::optional<GameContent> GameContent::Load(const std::string& assetsDir, std::string* error) {
  return Loader(assetsDir).Run(error);
}
