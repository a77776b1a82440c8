// The monsters' content: which class plays each kind, the model the clips
// move, one controller per kind, the pooled battle templates, and the checks
// that refuse broken clips and values with one line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/MonsterTemplate.h"
#include "monsters/BattleFxTemplates.h"
#include "monsters/MeleeMonster.h"
#include "monsters/MonsterAnimations.h"
#include "monsters/MonsterFactory.h"
#include "monsters/MonstersFixture.h"
#include "monsters/RangeMonster.h"
#include "platform/Animator.h"
#include "platform/WeaponTrail.h"

namespace fs = std::filesystem;

namespace {

// Checks the shipped content from three sides: units built from the monster templates, the
// animator controllers loaded for the known kinds, and damaged copies of the assets that must fail
// to load. The unit and pool tests use this fixture, whose SetUp registers the battle templates so
// that names held by a unit can be looked up in pool_. The controller and refusal tests need no
// scene and stand on their own. Clip events are turned into short call strings and compared with
// the expected lists; refusals are compared with their full message, after its paths have been
// pointed at the scratch copy.
class MonsterContentTest : public MonstersFixture {
 protected:
  void SetUp() override {
    MonstersFixture::SetUp();
    // Comes after the base set-up because it works on scene_, which the base fixture provides.
    RegisterBoardTemplates(*scene_, Content());  // the shipped templates, the succubus's too
  }
};

struct KindCase {
  const char* kind;
  MonsterFactory::Family family;
};

// FamilyOf works from the kind's name alone, so these cases need no scene and no fixture.
class KindFamily : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindFamily, ShootersShootAndEveryOtherKindStrikes) {
  EXPECT_EQ(MonsterFactory::FamilyOf(GetParam().kind), GetParam().family);
}

using F = MonsterFactory::Family;
// Lists 7 shooting and 12 striking kinds. The kind is also the test's name, so it must be unique
// here and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindFamily,
    ::testing::Values(KindCase{"RangeMonster", F::Ranged}, KindCase{"ArcherRi", F::Ranged},
                      KindCase{"Succubus", F::Ranged}, KindCase{"PriestRO", F::Ranged},
                      KindCase{"FallenAngel", F::Ranged}, KindCase{"ElectroWizard", F::Ranged},
                      KindCase{"WizardGin", F::Ranged}, KindCase{"MeleeMonster", F::Melee},
                      KindCase{"Ipris", F::Melee}, KindCase{"WarriorKC", F::Melee}, KindCase{"Defender", F::Melee},
                      KindCase{"FighterBear", F::Melee}, KindCase{"GuardianK", F::Melee},
                      KindCase{"NinjaSu", F::Melee}, KindCase{"Cyclops", F::Melee}, KindCase{"DarkElf", F::Melee},
                      KindCase{"CentaurBoss", F::Melee}, KindCase{"DragonBoss", F::Melee},
                      KindCase{"KnightGBoss", F::Melee}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(MonsterContentTest, EveryFormBuildsItsFamilyWithAModelItsOwnClipsCanMove) {
  for (const auto& [id, tmpl] : Content().monsterTemplates) {
    // One test covers the whole template table, so the trace is what tells which form a failure
    // belongs to.
    SCOPED_TRACE("form " + std::to_string(id) + " (" + tmpl.kind + ")");
    MonsterBase* unit = Add(id, 1, {0, 0, 0});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->kind, tmpl.kind);
    const mg::Transform& t = unit->transform();
    for (const char* node : {"Body", "Body/Head", "Body/WeaponHand", "Body/OffHand", "HeadNub"})
      EXPECT_NE(t.Find(node), nullptr) << node;
    EXPECT_EQ(unit->headNub(), t.Find("HeadNub"));
    // Only the kinds that use the two family classes themselves have these fields to check. The
    // names are looked up in the pool here because a shot or impact can only be spawned from a
    // registered template.
    if (tmpl.kind == "RangeMonster") {
      auto* shooter = dynamic_cast<RangeMonster*>(unit);
      ASSERT_NE(shooter, nullptr);
      EXPECT_EQ(shooter->_firePointAA, t.Find("Body/WeaponHand/FirePoint"));
      EXPECT_TRUE(pool_->HasTemplate(shooter->_projectileName)) << shooter->_projectileName;
      EXPECT_TRUE(pool_->HasTemplate(shooter->_impactFxName)) << shooter->_impactFxName;
    } else if (tmpl.kind == "MeleeMonster") {
      auto* striker = dynamic_cast<MeleeMonster*>(unit);
      ASSERT_NE(striker, nullptr);
      EXPECT_EQ(striker->_slashFx, t.Find("Body/SlashFx")->gameObject);
      EXPECT_EQ(striker->_weaponTrail, t.Find("Body/WeaponHand/WeaponTrail")->gameObject->GetComponent<mg::WeaponTrail>());
    } else {
      // Every other kind is its own class, straight on the unit base.
      EXPECT_EQ(dynamic_cast<RangeMonster*>(unit), nullptr);
      EXPECT_EQ(dynamic_cast<MeleeMonster*>(unit), nullptr);
      // A shooting kind with its own class cannot be checked through RangeMonster's field, so the
      // node itself is looked for.
      if (MonsterFactory::FamilyOf(tmpl.kind) == F::Ranged) {
        EXPECT_NE(t.Find("Body/WeaponHand/FirePoint"), nullptr);
      }
    }
    const mg::AnimatorController* controller = unit->animator()->controller();
    ASSERT_NE(controller, nullptr);
    // ForKind falls back to the shared plain controller when a kind has no file, so comparing the
    // pointers shows whether this unit really got its own.
    EXPECT_NE(controller, MonsterAnimations::Plain().get()) << "no controller of its own";
    // Tracks name their node by a path below the unit's root. A renamed or missing node would
    // leave a track with nothing to move, so each path is resolved on the built model.
    for (const mg::AnimationClip& clip : controller->clips())
      for (const mg::AnimationTrack& track : clip.tracks)
        EXPECT_NE(t.Find(track.path), nullptr) << clip.name << " moves " << track.path;
  }
}

std::vector<std::string> Events(const mg::AnimationClip& clip) {
  std::vector<std::string> out;
  for (const mg::AnimationEvent& e : clip.events) {
    std::string call = e.function;
    // Asks whether a parameter is present, not whether it is nonzero: a 0 gives "ShowSlashFx(0)",
    // while an event without a parameter stays a bare "AutoAttackRelease".
    if (e.intParameter) {
      call += '(';
      call += std::to_string(*e.intParameter);
      call += ')';
    }
    out.push_back(call);
  }
  return out;
}

// The clip events each kind's attack plays, in order.
std::vector<std::string> AttackEvents(const std::string& kind) {
  // Kinds with effects on the attack are listed one by one; the others, RangeMonster among them,
  // fall through to the bare start, release and end. In the striker's list 0 shows the slash and 1
  // hides it again, so the pair must enclose the release in that order.
  if (kind == "MeleeMonster")
    return {"StartAutoAttack", "ShowWeaponFx", "ShowSlashFx(0)", "AutoAttackRelease",
            "HideWeaponFx", "ShowSlashFx(1)", "EndAutoAttack"};
  if (kind == "Cyclops")
    return {"StartAutoAttack", "ShowTrail(0)", "AutoAttackRelease", "ShowTrail(1)", "EndAutoAttack"};
  if (kind == "FighterBear")
    return {"StartAutoAttack", "AutoAttackRelease", "SpawnOnHandPunchFx(0)", "EndAutoAttack"};
  if (kind == "NinjaSu")
    return {"StartAutoAttack", "InvokeAction(0)", "AutoAttackRelease", "InvokeAction(1)", "EndAutoAttack"};
  return {"StartAutoAttack", "AutoAttackRelease", "EndAutoAttack"};
}

std::vector<std::string> CastEvents(const std::string& kind) {
  // Works like AttackEvents: a kind without a branch of its own is expected to have the bare
  // three-step cast. A new effect event in a cast clip therefore needs a branch here.
  if (kind == "CentaurBoss")
    return {"StartSkillAttack", "ShowSlashFx(0)", "SkillRelease", "ShowSlashFx(1)", "EndSkillAttack"};
  if (kind == "KnightGBoss")
    return {"StartSkillAttack", "InvokeAction(0)", "SkillRelease", "InvokeAction(1)", "EndSkillAttack"};
  if (kind == "NinjaSu") return {"StartSkillAttack", "ShowSkillFx", "SkillRelease", "EndSkillAttack"};
  return {"StartSkillAttack", "SkillRelease", "EndSkillAttack"};
}

TEST(MonsterControllers, EachKindHasOneWithItsStatesAndTheAttackAndCastCycles) {
  // The order counts as well as the names: the list is compared as a whole, and index 2 is used
  // below to reach Hit.
  const std::vector<std::string> states = {"Idle", "Move", "Hit", "Attack", "Cast", "Stun", "Win", "Lose", "Dead"};
  for (const std::string& kind : MonsterTemplate::KnownKinds()) {
    SCOPED_TRACE(kind);
    // Checked before loading, because a missing file would not fail in ForKind but quietly give
    // the plain clips.
    ASSERT_TRUE(fs::is_regular_file(std::string(MERGELING_ASSETS_DIR) + "/Animators/" + kind + ".json"));
    auto c = MonsterAnimations::ForKind(MERGELING_ASSETS_DIR, kind);
    ASSERT_NE(c, MonsterAnimations::Plain());
    std::vector<std::string> names;
    for (const mg::AnimatorStateInfo& s : c->states()) names.push_back(s.name);
    EXPECT_EQ(names, states);
    // byPriority() holds indices into states(), highest priority first, so death wins over any
    // other state whose condition also holds.
    EXPECT_EQ(c->states()[static_cast<size_t>(c->byPriority().front())].name, "Dead");
    const mg::AnimatorStateInfo& hit = c->states()[2];
    EXPECT_EQ(hit.condition, mg::StateCondition::Trigger);
    // The state keeps its parameter as an index, so the name has to be looked up in the
    // controller's list; the same goes for the attack clip's speed parameter below.
    EXPECT_EQ(c->parameters()[static_cast<size_t>(hit.parameter)].name, "Damage");

    for (const mg::AnimationClip& clip : c->clips()) {
      if (clip.tag == "attack") {
        EXPECT_EQ(clip.events.front().function, "StartAutoAttack");
        EXPECT_EQ(clip.events.front().time, 0);
        EXPECT_EQ(c->parameters()[static_cast<size_t>(clip.speedParameter)].name, "AttackSpeed");
        EXPECT_EQ(Events(clip), AttackEvents(kind));
        // Lasts the unit's attack time: start, release and end at 0, 0.5 and 0.95 of it.
        if (kind != "MeleeMonster" && kind != "RangeMonster") {
          // events[1] is simply the second event. For Cyclops and NinjaSu that is an effect call
          // ahead of the release, which is why the loop below finds the release by its function
          // name.
          const float release = clip.events[1].time, end = clip.events.back().time;
          for (const mg::AnimationEvent& e : clip.events)
            if (e.function == "AutoAttackRelease") {
              EXPECT_NEAR(e.time, 0.5f * clip.length, 1e-3f);
            }
          // For a clip of length 0.6 the release belongs at 0.3 and the end at 0.57. Measuring
          // against the clip's own length lets kinds have clips of different lengths.
          EXPECT_NEAR(end, 0.95f * clip.length, 1e-3f);
          EXPECT_LT(release, end);
        }
      }
      if (clip.tag == "cast") {
        EXPECT_EQ(Events(clip), CastEvents(kind));
      }
    }
  }
}

TEST(MonsterControllers, AKindWithoutAFileOfItsOwnPlaysThePlainClips) {
  // An existing but empty folder, so the fallback is reached because the kind's file is absent.
  const fs::path dir = fs::path(::testing::TempDir()) / "no_animators";
  fs::create_directories(dir);
  // Compares the pointers: the fallback is the one shared controller, not an equal copy.
  EXPECT_EQ(MonsterAnimations::ForKind(dir.string(), "ArcherRi"), MonsterAnimations::Plain());
  ASSERT_NE(MonsterAnimations::Plain(), nullptr);
  // The plain cast runs its cycle at once, so it fits every cast time.
  for (const mg::AnimationClip& clip : MonsterAnimations::Plain()->clips())
    if (clip.tag == "cast") {
      for (const mg::AnimationEvent& e : clip.events) EXPECT_EQ(e.time, 0) << e.function;
    }
  fs::remove_all(dir);
}

TEST_F(MonsterContentTest, EffectsGoBackToThePoolAfterTheirLifetimeAndStatusVisualsStay) {
  using Role = BattleFxTemplates::Role;
  for (const BattleFxTemplates::Entry& e : BattleFxTemplates::All()) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(pool_->HasTemplate(e.name));
    mg::GameObject* go = pool_->Spawn(e.name, {1, 0, 1}, mg::Quat::Identity());
    ASSERT_NE(go, nullptr);
    if (e.role == Role::StatusVisual) {
      // A lifetime of 0 means the pool never ends the visual by itself. Ten seconds of running
      // would show a timer, and then the test gives the object back as a unit would.
      EXPECT_EQ(e.lifetime, 0);
      Run(10.0f);
      EXPECT_TRUE(pool_->IsSpawned(go)) << "a status visual is ended by its unit";
      pool_->Despawn(go);
      continue;
    }
    ASSERT_GT(e.lifetime, 0);
    // Stops two frames short of the lifetime, and the next run goes to two frames past it. The
    // margin keeps rounding in the summed frame times from deciding the result.
    Run(e.lifetime - 2 * kStep);
    EXPECT_TRUE(pool_->IsSpawned(go));
    Run(4 * kStep);
    EXPECT_FALSE(pool_->IsSpawned(go));
    // None active and one idle: the object was kept for reuse, not destroyed.
    EXPECT_EQ(Counts(e.name), (mg::Pool::Counts{0, 1}));
    // A reuse gets the whole lifetime again.
    EXPECT_EQ(pool_->Spawn(e.name), go);
    Run(e.lifetime - 2 * kStep);
    EXPECT_TRUE(pool_->IsSpawned(go));
    pool_->Despawn(go);
  }
}

TEST_F(MonsterContentTest, ATemplateNamingAnUnknownPooledTemplateIsReportedAtRegistration) {
  GameContent content = Content();
  // Changes a copy, so the content the fixture hands out stays as shipped.
  content.monsterTemplates.at(kArcShooter).data["_impactFxName"] = "Nowhere";
  // A pool of its own takes the registration, since SetUp has already registered the fixture's
  // templates.
  mg::Pool* pool = scene_->CreateObject("OtherPool")->AddComponent<mg::Pool>("OtherPool");
  // The log counts for the whole process, so only the difference of one is checked, not the total.
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  BattleFxTemplates::Register(*pool, content);
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_EQ(mg::Log::LastLine(), "Prefabs/Monsters/0: field \"_impactFxName\": no pooled template \"Nowhere\"");
}

// ---- Content checks ----

// A copy of the shipped assets in a scratch "assets" folder.
struct ScratchAssets {
  fs::path root;
  // Builds <temp>/monsters_<name>/assets. Whatever an aborted run left there goes first, and the
  // parent must exist before the recursive copy creates the last folder. Two copies alive at once
  // need different names, or one would delete the other's files.
  explicit ScratchAssets(const std::string& name) {
    root = fs::path(::testing::TempDir()) / ("monsters_" + name) / "assets";
    fs::remove_all(root.parent_path());
    fs::create_directories(root.parent_path());
    fs::copy(MERGELING_ASSETS_DIR, root, fs::copy_options::recursive);
  }
  ~ScratchAssets() { fs::remove_all(root.parent_path()); }

  // `text` with each "assets/" naming this copy where it is, as messages do.
  std::string Named(std::string text) const {
    // The real path itself ends in "assets/", so the search goes on behind the inserted text.
    // Starting again at the same place would find the new "assets/" and never finish. A message
    // naming two files gets both paths replaced.
    const std::string real = root.string() + "/";
    for (size_t at = 0; (at = text.find("assets/", at)) != std::string::npos; at += real.size())
      text.replace(at, 7, real);
    return text;
  }

  // The value is JSON text, not a plain string: 0.8 becomes a number, while a string must bring
  // its own quotes, as in "\"Shoot\"". The pointer walks the file by member name and array index,
  // so /clips/2/events/1/function is the function of the third clip's second event.
  void Set(const std::string& file, const std::string& pointer, const std::string& value) const {
    mg::Json j;
    {
      // The inner block closes the input before the same file is opened for writing.
      std::ifstream in(root / file);
      j = mg::Json::parse(in);
    }
    const mg::Json::json_pointer at(pointer);
    if (value.empty()) j[at.parent_pointer()].erase(at.back());  // no value: the member goes
    else j[at] = mg::Json::parse(value);
    // The unnamed stream is flushed and closed at the end of this statement, so a load right after
    // Set() reads the complete file.
    std::ofstream(root / file) << j.dump(2);
  }
};

// One damaged value and the whole message it must cause. Some messages name a different file than
// the one changed: a cast time of 0.8 in a form's config is reported at the clip whose event at
// 0.95 no longer fits.
struct BrokenCase {
  const char* name;
  const char* file;
  const char* pointer;
  const char* value;
  // Written with "assets/" paths, which Named() turns into those of the scratch copy.
  const char* expected;
};

// Clip 2 of each controller is the attack, clip 3 the cast.
const BrokenCase kBroken[] = {
    {"attack_without_its_end", "Animators/MeleeMonster.json", "/clips/2/events/6/function", "\"HideWeaponFx\"",
     "assets/Animators/MeleeMonster.json: clips[2].events: a \"attack\" clip must end with EndAutoAttack"},
    {"unknown_operation", "Animators/ArcherRi.json", "/clips/2/events/1/function", "\"Shoot\"",
     "assets/Animators/ArcherRi.json: clips[2].events[1].function: unknown operation \"Shoot\""},
    {"cast_without_its_end", "Animators/Cyclops.json", "/clips/3/events/2/function", "\"SkillRelease\"",
     "assets/Animators/Cyclops.json: clips[3].events: a \"cast\" clip must end with EndSkillAttack"},
    {"cast_event_past_the_cast_time", "MonsterConfigs/06.json", "/skillInfo/castTime", "0.8",
     "assets/Animators/WizardGin.json: field \"clips[3].events[2].time\": 0.95 is past the cast time 0.8 of form 6 "
     "(assets/MonsterConfigs/06.json)"},
    {"attack_speed_2", "MonsterConfigs/00.json", "/attackSpeed", "2",
     "assets/MonsterConfigs/00.json: field \"attackSpeed\": 2 is outside (0, 2)"},
    {"attack_speed_0", "MonsterConfigs/16.json", "/attackSpeed", "0",
     "assets/MonsterConfigs/16.json: field \"attackSpeed\": 0 is outside (0, 2)"},
    {"no_delay", "MonsterConfigs/03.json", "/delayAttackTime", "0",
     "assets/MonsterConfigs/03.json: field \"delayAttackTime\": 0 is outside (0, 60]"},
    {"no_attack_time", "MonsterConfigs/21.json", "/autoAttackTime", "0",
     "assets/MonsterConfigs/21.json: field \"autoAttackTime\": 0 is outside (0, 60]"},
    {"still_arrow", "Prefabs/Monsters/8.json", "/_arrowFlySpeed", "0",
     "assets/Prefabs/Monsters/8.json: field \"_arrowFlySpeed\": must be above 0"},
    {"empty_impact", "Prefabs/Monsters/2.json", "/_impactFxName", "\"\"",
     "assets/Prefabs/Monsters/2.json: field \"_impactFxName\": must not be empty"},
    {"flat_projectile", "Prefabs/Monsters/3.json", "/_projectileScale", "0",
     "assets/Prefabs/Monsters/3.json: field \"_projectileScale\": must be above 0"},
    {"hit_scale_0", "Prefabs/Monsters/7.json", "/_hitFxScale", "-1",
     "assets/Prefabs/Monsters/7.json: field \"_hitFxScale\": must be above 0"},
    {"blink_without_its_effect", "Prefabs/Monsters/22.json", "/_blinkFx", "",
     "assets/Prefabs/Monsters/22.json: field \"_blinkFx\": missing"},
    {"end_with_the_release", "Animators/WarriorKC.json", "/clips/2/events/1/time", "0.57",
     "assets/Animators/WarriorKC.json: field \"clips[2].events[2].time\": the end at 0.57 does not come after the "
     "release at 0.57"},
    {"punch_with_a_third_hand", "Animators/FighterBear.json", "/clips/2/events/2/int", "2",
     "assets/Animators/FighterBear.json: field \"clips[2].events[2].int\": hand 2 is outside the 2 hands"},
    {"burn_without_interval", "MonsterConfigs/06.json", "/skillInfo/buff/intervalTime", "0",
     "assets/MonsterConfigs/06.json: field \"skillInfo.buff.intervalTime\": a burn must tick at an interval above 0"},
    {"breath_out_of_reach", "MonsterConfigs/32.json", "/attackRange", "4.5",
     "assets/MonsterConfigs/32.json: field \"attackRange\": 4.5 plus half the largest scale passes the breath's 5"},
    {"swing_out_of_reach", "MonsterConfigs/31.json", "/attackRange", "2",
     "assets/MonsterConfigs/31.json: field \"attackRange\": 2 plus half the largest scale passes the swing's 2.5"},
    {"stomp_short_of_the_club", "MonsterConfigs/21.json", "/skillInfo/skillRange", "1",
     "assets/MonsterConfigs/21.json: field \"skillInfo.skillRange\": 1 falls short of the attack's reach 2.3"},
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRefusedWithOneLineNamingFileAndField) {
  const BrokenCase& c = GetParam();
  // The case name also names the folder, so cases run side by side do not share files.
  ScratchAssets assets(c.name);
  assets.Set(c.file, c.pointer, c.value);
  std::string error;
  EXPECT_FALSE(GameContent::Load(assets.root.string(), &error).has_value());
  // The full text is compared, so a second line or a second complaint fails the test as surely as
  // a wrong field name.
  EXPECT_EQ(error, assets.Named(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own check, as a content author runs it.
TEST(ValidateAssets, RefusesBrokenClipsAndAnAttackSpeedOf2WithOneLine) {
  // Picked by position: the missing attack end, the unknown operation and the attack speed of 2.
  // Inserting a row near the top of kBroken shifts which cases run here.
  for (const BrokenCase& c : {kBroken[0], kBroken[1], kBroken[4]}) {
    SCOPED_TRACE(c.name);
    // The prefix keeps this folder apart from the one BrokenContent uses for the same case, should
    // both tests run at once.
    ScratchAssets assets(std::string("cli_") + c.name);
    assets.Set(c.file, c.pointer, c.value);
    // The quotes keep a path with spaces in one piece for the shell, and 2>&1 brings error output
    // into the pipe, since popen hands over standard output only.
    const std::string command =
        std::string(MERGELING_BINARY) + " --validate-assets --assets '" + assets.root.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    // A line longer than the buffer arrives in pieces, which the loop joins again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    // Called after reading to the end, so the program is not cut off while still writing. It
    // returns the wait status, which is 0 only for a normal exit with code 0.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    // Both streams together hold nothing but the one line and its newline.
    EXPECT_EQ(out, assets.Named(c.expected) + "\n");
  }
}

}  // namespace
