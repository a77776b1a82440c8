/*
 * Drives animators through a scene whose clock advances by a fixed step, and checks which state is
 * chosen, how far its clip has played and which events fire. Controllers are parsed from JSON
 * against a registry of operations; each registered operation appends to `calls`, so a test can
 * compare the full sequence of events. Parameters set on an animator take effect at the next Tick,
 * where the state is chosen before the clip advances, so a newly entered clip already stands one
 * step in. Loading is tested as well, by the exact error line each bad controller gives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

// A clip tagged "attack" must have EndAutoAttack as its last event, and one tagged "cast"
// EndSkillAttack; clips without a tag are free.
const std::vector<ClipRule> kRules = {{"attack", "EndAutoAttack"}, {"cast", "EndSkillAttack"}};

// Steps of a quarter second keep every clip time exact in binary.
struct AnimatorFixture : ::testing::Test {
  // Declared before the scene, which keeps a pointer to it through its services. Members are
  // destroyed in reverse order, so the clock also outlives the scene.
  SteppedClock clock{0.25f};
  Scene scene{[this] {
    Services s;
    s.clock = &clock;
    return s;
  }()};
  Scene::MakeCurrent sceneCurrent{scene};
  AnimationEventRegistry registry;
  std::vector<std::string> calls;

  AnimatorFixture() {
    Log::SetStderr(false);
    // The names that test controllers may use in events. Parsing rejects any other, so a new event
    // name in a test's JSON has to be added here.
    for (const char* name : {"A", "B", "C", "S", "M", "Hit", "Die", "Enter", "StartAutoAttack",
                             "EndAutoAttack", "EndSkillAttack"}) {
      registry.Add(name, [this, n = std::string(name)](GameObject& go, std::optional<int> v) {
        // Gives "u:A" for an event without a number and "u:B=7" for one with, which keeps a
        // missing value distinct from 0.
        calls.push_back(go.name + ":" + n + (v ? "=" + std::to_string(*v) : ""));
      });
    }
  }
  ~AnimatorFixture() override { Log::SetStderr(true); }

  std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
    std::string error;
    auto c = AnimatorController::Parse(json, "test.json", registry, kRules, &error);
    // A bad controller fails the test here and null is returned.
    EXPECT_TRUE(c) << error;
    return c;
  }

  Animator* Make(const std::string& json, const std::string& name = "u") {
    GameObject* go = scene.CreateObject(name);
    auto* a = go->AddComponent<Animator>();
    a->SetController(Controller(json));
    return a;
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Tick();
  }
};

// Idle loops and fires nothing; "Play" plays the clip under test while true.
std::string WithClip(const std::string& clip, const std::string& extraParams = "") {
  // extraParams is pasted directly after the "Play" entry, so it must begin with a comma when it
  // is not empty.
  return R"({"parameters": [{"name": "Play", "type": "bool"})" + extraParams + R"(],
    "clips": [{"name": "Idle", "length": 1, "loop": true}, )" + clip + R"(],
    "states": [{"name": "Idle", "clip": "Idle"},
               {"name": "Clip", "clip": "Clip", "when": "Play", "priority": 1}]})";
}

TEST_F(AnimatorFixture, EveryEventPassedInAStepFiresInOrder) {
  struct Case {
    const char* what;
    std::string clip;
    float step;
    std::vector<std::string> expected;
  };
  // The first case lists its events out of order, and they must fire by time. In the second, 2.25
  // seconds of a one-second loop pass 0, 0.5, 1, 1.5 and 2, hence S, M, S, M, S. In the third, the
  // step of 4 goes far past the end at 0.5, yet the final event fires just once.
  const std::vector<Case> cases = {
      {"one step over three events",
       R"({"name": "Clip", "length": 2, "events": [
            {"time": 0.75, "function": "C"}, {"time": 0.25, "function": "A"},
            {"time": 0.5, "function": "B", "int": 7}]})",
       1.0f, {"u:A", "u:B=7", "u:C"}},
      {"a looping clip wrapped twice in one step",
       R"({"name": "Clip", "length": 1, "loop": true, "events": [
            {"time": 0, "function": "S"}, {"time": 0.5, "function": "M"}]})",
       2.25f, {"u:S", "u:M", "u:S", "u:M", "u:S"}},
      {"an event at the very end fires as the step overshoots it",
       R"({"name": "Clip", "length": 0.5, "events": [{"time": 0.5, "function": "Die"}]})",
       4.0f, {"u:Die"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    Animator* a = Make(WithClip(c.clip));
    a->SetBool("Play", true);
    // Set after Make and before the only measured Tick, so the whole step falls in that one
    // update.
    clock.SetStep(c.step);
    Tick();
    EXPECT_EQ(calls, c.expected);
    scene.Destroy(a->gameObject);
    clock.SetStep(0.25f);
    // A short step to clear the destroyed animator before the next case.
    Tick();
  }
}

TEST_F(AnimatorFixture, SpeedParameterScalesPlayback) {
  const std::string json =
      WithClip(R"({"name": "Clip", "length": 2, "speed": "AttackSpeed",
                   "events": [{"time": 0.5, "function": "Hit"}]})",
               R"(, {"name": "AttackSpeed", "type": "float", "default": 1})");
  struct Case {
    float speed;
    int ticksToHit;  // 0: never within 8 ticks
  };
  // Each tick adds a quarter second times the speed, and the event lies at 0.5: speed 2 gets there
  // in one tick, 1 in two and 0.5 in four. Zero holds the clip still, and a negative speed counts
  // as zero instead of playing backwards.
  for (Case c : {Case{2, 1}, Case{1, 2}, Case{0.5f, 4}, Case{0, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.speed);
    calls.clear();
    Animator* a = Make(json);
    a->SetFloat("AttackSpeed", c.speed);
    a->SetBool("Play", true);
    int hitAt = 0;
    for (int i = 1; i <= 8 && hitAt == 0; ++i) {
      Tick();
      if (!calls.empty()) hitAt = i;
    }
    EXPECT_EQ(hitAt, c.ticksToHit);
    // Without a hit all eight ticks have run, so 8 takes the place of hitAt; the expected time is
    // then 0, as the speed is clamped to 0.
    EXPECT_FLOAT_EQ(a->clipTime(), std::max(0.0f, c.speed) * 0.25f * static_cast<float>(hitAt ? hitAt : 8));
    scene.Destroy(a->gameObject);
    Tick();
  }
}

TEST_F(AnimatorFixture, ReenteringAStateRestartsItsClipAndFiresTimeZeroEvents) {
  Animator* a = Make(WithClip(R"({"name": "Clip", "length": 1, "loop": true,
                                  "events": [{"time": 0, "function": "Enter"}]})"));
  Tick();
  EXPECT_EQ(a->stateName(), "Idle");
  a->SetBool("Play", true);
  Tick();
  EXPECT_EQ(a->stateName(), "Clip");
  EXPECT_EQ(calls, (std::vector<std::string>{"u:Enter"}));
  Tick();  // staying in the state does not enter it again
  EXPECT_EQ(calls.size(), 1u);
  // Two ticks in the state make 0.5, short of the end of the loop, so the event at time 0 has no
  // second pass to fire in yet.
  EXPECT_FLOAT_EQ(a->clipTime(), 0.5f);

  a->SetBool("Play", false);
  Tick();
  EXPECT_EQ(a->stateName(), "Idle");
  a->SetBool("Play", true);
  Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"u:Enter", "u:Enter"}));
  EXPECT_FLOAT_EQ(a->clipTime(), 0.25f);  // from 0, not from 0.5
}

// "Hit" is entered by a trigger and lasts for its clip of two ticks, while "Attack" holds as long
// as its bool is true and outranks it, 5 against 1.
const char* kTriggerController = R"({
  "parameters": [{"name": "Damage", "type": "trigger"}, {"name": "Attacking", "type": "bool"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true},
            {"name": "Hit", "length": 0.5, "events": [{"time": 0, "function": "Hit"}]},
            {"name": "Attack", "length": 1, "loop": true}],
  "states": [{"name": "Idle", "clip": "Idle"},
             {"name": "Hit", "clip": "Hit", "when": "Damage", "priority": 1},
             {"name": "Attack", "clip": "Attack", "when": "Attacking", "priority": 5}]})";

TEST_F(AnimatorFixture, TriggerIsUsedOnceAndItsStateLastsTheClip) {
  Animator* a = Make(kTriggerController);
  a->SetTrigger("Damage");
  Tick();
  EXPECT_EQ(a->stateName(), "Hit");
  // Entering the state uses the trigger up; otherwise the state would be entered again on the next
  // tick.
  EXPECT_FALSE(a->IsTriggerSet("Damage"));
  Tick();  // clip at 0.5 of 0.5: played through
  EXPECT_EQ(a->stateName(), "Hit");
  // The remaining ticks show that the state ends by itself and does not return.
  Tick(4);
  EXPECT_EQ(a->stateName(), "Idle");
  EXPECT_EQ(calls, (std::vector<std::string>{"u:Hit"}));

  // Set again while it plays: the state starts over.
  a->SetTrigger("Damage");
  Tick();
  a->SetTrigger("Damage");
  Tick();
  // One call from the first hit and two from this pair. The clip time of 0.25 confirms the
  // restart; played on, it would be 0.5.
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FLOAT_EQ(a->clipTime(), 0.25f);
}

TEST_F(AnimatorFixture, TriggerUnderAHigherStateWaitsAndAHigherStateCutsATriggeredOne) {
  Animator* a = Make(kTriggerController);
  a->SetBool("Attacking", true);
  a->SetTrigger("Damage");
  Tick(3);
  EXPECT_EQ(a->stateName(), "Attack");
  // A trigger that could not be served is kept, so the hit plays as soon as the attack ends.
  EXPECT_TRUE(a->IsTriggerSet("Damage"));
  a->SetBool("Attacking", false);
  Tick();
  EXPECT_EQ(a->stateName(), "Hit");

  a->SetBool("Attacking", true);  // before the hit clip has played through
  Tick();
  EXPECT_EQ(a->stateName(), "Attack");
  a->SetBool("Attacking", false);
  Tick();
  EXPECT_EQ(a->stateName(), "Idle");  // the cut hit state does not come back
}

TEST_F(AnimatorFixture, HighestHoldingStateWins) {
  // The states are listed out of priority order, with the default among them, so position in the
  // list cannot explain the result. Attack and Stun share priority 5 to test the tie.
  Animator* a = Make(R"({
    "parameters": [{"name": "IsMoving", "type": "bool"}, {"name": "Attacking", "type": "bool"},
                   {"name": "IsStun", "type": "bool"}, {"name": "Dead", "type": "bool"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}],
    "states": [{"name": "Walk", "clip": "Idle", "when": "IsMoving", "priority": 1},
               {"name": "Attack", "clip": "Idle", "when": "Attacking", "priority": 5},
               {"name": "Stun", "clip": "Idle", "when": "IsStun", "priority": 5},
               {"name": "Idle", "clip": "Idle"},
               {"name": "Dead", "clip": "Idle", "when": "Dead", "priority": 10}]})");
  struct Case {
    bool moving, attacking, stun, dead;
    const char* expected;
  };
  // One animator goes through all the cases, so each also tests the change from the state before
  // it, including falling from Attack to Stun.
  for (Case c : {Case{false, false, false, false, "Idle"}, Case{true, false, false, false, "Walk"},
                 Case{true, true, false, false, "Attack"}, Case{true, false, true, false, "Stun"},
                 Case{false, true, true, false, "Attack"},  // equal priority: listed first
                 Case{true, true, true, true, "Dead"}}) {
    a->SetBool("IsMoving", c.moving);
    a->SetBool("Attacking", c.attacking);
    a->SetBool("IsStun", c.stun);
    a->SetBool("Dead", c.dead);
    Tick();
    EXPECT_EQ(a->stateName(), c.expected) << c.moving << c.attacking << c.stun << c.dead;
  }
}

TEST_F(AnimatorFixture, FinishedClipHoldsItsLastPose) {
  GameObject* root = scene.CreateObject("u");
  // The tracks name their target by path below the animator's object, so this child must be called
  // "Body".
  GameObject* body = scene.CreateObject("Body", &root->transform());
  auto* renderer = body->AddComponent<Renderer>();
  auto* a = root->AddComponent<Animator>();
  a->SetController(Controller(WithClip(R"({"name": "Clip", "length": 0.5, "tracks": [
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                        {"time": 0.5, "value": [0, -1, 2]}]},
      {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                        {"time": 0.5, "value": [0, 90, 0]}]},
      {"path": "Body", "property": "_Opacity", "keys": [{"time": 0, "value": 1},
                                                        {"time": 0.5, "value": 0}]}],
      "events": [{"time": 0.5, "function": "Die"}]})")));
  a->SetBool("Play", true);
  Tick();
  // One tick is 0.25 of a 0.5 clip, halfway between the keys: y goes from 0 to -0.5, z from 0 to 1
  // and opacity from 1 to 0.5.
  EXPECT_EQ(body->transform().localPosition, (Vec3{0, -0.5f, 1}));
  EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
  // Another 1.5 seconds, far past the end. The clip does not loop and "Play" stays true, so the
  // state and the last pose hold and the event at the end does not repeat.
  Tick(6);
  EXPECT_EQ(a->stateName(), "Clip");
  EXPECT_FLOAT_EQ(a->clipTime(), 0.5f);
  EXPECT_EQ(body->transform().localPosition, (Vec3{0, -1, 2}));
  // Compared with a tolerance because the angle is read back from a rotation.
  EXPECT_NEAR(body->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(renderer->GetFloat("_Opacity"), 0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"u:Die"}));
}

// Writes to a log owned by the test, which must be set before the first Tick, since Update uses
// the pointer without a check.
struct Fighter : Behaviour {
  std::vector<std::string>* log = nullptr;
  void EndAutoAttack() { log->push_back("end"); }
  void ShowSlashFx(int v) { log->push_back("slash " + std::to_string(v)); }
  void Update() override { log->push_back("update"); }
};

TEST_F(AnimatorFixture, BoundOperationsRunOnTheObjectsComponentAfterUpdate) {
  // A registry of its own, since the fixture's operations only record names and do not call into a
  // component.
  AnimationEventRegistry bound;
  bound.Bind<Fighter>("EndAutoAttack", &Fighter::EndAutoAttack);
  bound.Bind<Fighter>("ShowSlashFx", &Fighter::ShowSlashFx);
  std::string error;
  auto controller = AnimatorController::Parse(R"({
    "clips": [{"name": "Attack", "length": 1, "tag": "attack", "events": [
      {"time": 0, "function": "ShowSlashFx", "int": 1}, {"time": 0.25, "function": "ShowSlashFx"},
      {"time": 1, "function": "EndAutoAttack"}]}],
    "states": [{"name": "Idle", "clip": "Attack"}]})", "f.json", bound, kRules, &error);
  ASSERT_TRUE(controller) << error;

  std::vector<std::string> log;
  GameObject* go = scene.CreateObject("fighter");
  go->AddComponent<Fighter>()->log = &log;
  go->AddComponent<Animator>()->SetController(controller);
  Tick();
  // The update comes first, so a component's own logic for the frame is done when its events
  // arrive. The second event lies at exactly 0.25 and is included in the step that reaches it;
  // having no "int", it passes 0. The event at 1 is not due yet.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "slash 1", "slash 0"}));

  // No Fighter to receive them: each event says so in one line.
  int errors = Log::Count(LogLevel::Error);
  GameObject* bare = scene.CreateObject("bare");
  bare->AddComponent<Animator>()->SetController(controller);
  Tick();
  // Two events fall within the first tick, so two errors.
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
  EXPECT_NE(Log::LastLine().find("ShowSlashFx"), std::string::npos);
}

TEST_F(AnimatorFixture, StepsLiveAnimatorsInCreationOrder) {
  const std::string json = R"({"clips": [{"name": "Idle", "length": 1, "loop": true,
      "events": [{"time": 0, "function": "S"}]}], "states": [{"name": "Idle", "clip": "Idle"}]})";
  // Created first but inactive, to tell creation order apart from the order of waking.
  GameObject* first = scene.CreateObject("first", nullptr, false);
  first->AddComponent<Animator>()->SetController(Controller(json));
  Animator* second = Make(json, "second");
  Animator* third = Make(json, "third");
  first->SetActive(true);  // wakes last, still steps first
  // A disabled animator neither advances nor fires, so its clip time stays at 0.
  second->SetEnabled(false);
  Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:S", "third:S"}));
  EXPECT_FLOAT_EQ(second->clipTime(), 0.0f);
  third->gameObject->SetActive(false);
  // Takes the first animator from 0.25 to 0.75, still short of the end of its loop, so no new
  // event is due. The next tick brings it to 1, where the event at time 0 fires again.
  Tick(2);
  EXPECT_EQ(calls.size(), 2u);
  third->gameObject->SetActive(true);  // a re-activated animator starts over
  Tick();  // first wraps to its next pass as third enters
  EXPECT_EQ(calls, (std::vector<std::string>{"first:S", "third:S", "first:S", "third:S"}));
  EXPECT_FLOAT_EQ(third->clipTime(), 0.25f);
}

TEST_F(AnimatorFixture, UnknownParameterIsIgnoredWithOneWarning) {
  Animator* a = Make(kTriggerController);
  int warnings = Log::Count(LogLevel::Warning);
  a->SetBool("Lose", true);
  a->SetBool("Lose", true);
  a->SetFloat("Attacking", 2);  // a bool, not a float
  EXPECT_FALSE(a->GetBool("Lose"));
  EXPECT_FALSE(a->GetBool("Attacking"));
  // One warning for "Lose" however often it is set, and one for setting a bool as a float. Reading
  // them with GetBool adds none.
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 2);
}

TEST_F(AnimatorFixture, LoadingRejectsBadControllersWithOneLineNamingFileAndField) {
  struct Case {
    const char* what;
    std::string json;
    std::string expected;  // the whole line after "knight.json: "
  };
  // A valid default state shared by most cases, so that the field under test is the one thing
  // wrong with them.
  const std::string states = R"("states": [{"name": "Idle", "clip": "Clip"}])";
  // Each expected text gives the path to the bad field with indices from 0, then the reason. In
  // the attack case EndAutoAttack is listed last but lies at 0.5, before the event at 1, so the
  // last event is judged by time and not by place in the list. Keys at equal times are refused
  // too, as times must rise strictly.
  const std::vector<Case> cases = {
      {"unknown operation",
       R"({"clips": [{"name": "Clip", "length": 1, "events": [{"time": 0, "function": "A"},
          {"time": 0.5, "function": "Explode"}]}], )" + states + "}",
       "clips[0].events[1].function: unknown operation \"Explode\""},
      {"attack clip not ending with EndAutoAttack",
       R"({"clips": [{"name": "Clip", "length": 1, "tag": "attack", "events": [
          {"time": 1, "function": "A"}, {"time": 0.5, "function": "EndAutoAttack"}]}], )" + states + "}",
       "clips[0].events: a \"attack\" clip must end with EndAutoAttack"},
      {"cast clip without events",
       R"({"clips": [{"name": "Clip", "length": 1, "tag": "cast"}], )" + states + "}",
       "clips[0].events: a \"cast\" clip must end with EndSkillAttack"},
      {"event past the clip's end",
       R"({"clips": [{"name": "Clip", "length": 1, "events": [{"time": 1.5, "function": "A"}]}], )" +
           states + "}",
       "clips[0].events[0].time: must lie within the clip (0..1)"},
      {"speed naming no float parameter",
       R"({"parameters": [{"name": "AttackSpeed", "type": "bool"}],
          "clips": [{"name": "Clip", "length": 1, "speed": "AttackSpeed"}], )" + states + "}",
       "clips[0].speed: no float parameter \"AttackSpeed\""},
      {"zero length", R"({"clips": [{"name": "Clip", "length": 0}], )" + states + "}",
       "clips[0].length: must be above 0"},
      {"state on a missing clip",
       R"({"clips": [{"name": "Clip", "length": 1}], "states": [{"name": "Idle", "clip": "Walk"}]})",
       "states[0].clip: no clip \"Walk\""},
      {"no default state",
       R"({"parameters": [{"name": "P", "type": "bool"}], "clips": [{"name": "Clip", "length": 1}],
          "states": [{"name": "S", "clip": "Clip", "when": "P"}]})",
       "states: one state needs no \"when\": the default"},
      {"fractional priority",
       R"({"parameters": [{"name": "P", "type": "bool"}], "clips": [{"name": "Clip", "length": 1}],
          "states": [{"name": "Idle", "clip": "Clip"}, {"name": "S", "clip": "Clip", "when": "P",
                      "priority": 1.5}]})",
       "states[1].priority: must be an integer"},
      {"keys out of order",
       R"({"clips": [{"name": "Clip", "length": 1, "tracks": [{"path": "Body", "property": "scale",
          "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]}], )" +
           states + "}",
       "clips[0].tracks[0].keys[1].time: keys must be in ascending time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(c.json, "knight.json", registry, kRules, &error));
    EXPECT_EQ(error, "knight.json: " + c.expected);
  }
  std::string error;
  EXPECT_FALSE(AnimatorController::Parse("{\"clips\": [", "knight.json", registry, kRules, &error));
  // Only the start of the line is compared, since the rest is the parser's own wording; rfind with
  // position 0 tests for a prefix. That wording must not bring in a line break, as the next check
  // shows.
  EXPECT_EQ(error.rfind("knight.json: not valid JSON: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_FALSE(AnimatorController::Load("/nonexistent/knight.json", registry, kRules, &error));
  EXPECT_EQ(error, "/nonexistent/knight.json: cannot be read");
}

}  // namespace
