// Numbered action lists run from clips: every call in order, and any failure
// as one log line that names the model's owner and the number.
#include <optional>
#include <gtest/gtest.h>

#include <stdexcept>

#include "monsters/AnimationBindingAction.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

// Builds an owner with two children: the model, which carries the component under test, and an
// aura for calls to switch on. The calls append to calls_, so a test can compare both what ran and
// in which order.
class AnimationBindingActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mg::Log::SetStderr(false);
    mg::Services s;
    s.clock = &clock_;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    owner_ = scene_->CreateObject("PriestRO_3");
    model_ = scene_->CreateObject("Model", &owner_->transform());
    aura_ = scene_->CreateObject("Aura", &owner_->transform(), false);
    actions_ = model_->AddComponent<AnimationBindingAction>();
  }
  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // Records the name of the object passed in, not of `target`, so the entry proves that the handle
  // led to the right object.
  AnimationBindingAction::Action Show(mg::GameObject* target) {
    return {target->handle(), [this](mg::GameObject& go) {
              go.SetActive(true);
              calls_.push_back(go.name);
            }};
  }
  // Aimed at the model, which stays alive through the test, so only the list's position decides
  // whether the note is written.
  AnimationBindingAction::Action Note(const std::string& what) {
    return {model_->handle(), [this, what](mg::GameObject&) { calls_.push_back(what); }};
  }

  mg::SteppedClock clock_{1.0f / 32.0f};
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  mg::GameObject* owner_ = nullptr;
  mg::GameObject* model_ = nullptr;
  mg::GameObject* aura_ = nullptr;
  AnimationBindingAction* actions_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(AnimationBindingActionTest, RunsEveryCallOfTheListInOrder) {
  actions_->onActions = {{Note("first")}, {Show(aura_), Note("after the aura")}};
  // The number picks the outer list, counted from 0; "first" from list 0 must stay out of calls_.
  actions_->InvokeAction(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"Aura", "after the aura"}));
  EXPECT_TRUE(aura_->activeSelf());
}

// `message` is only the middle of the expected line; the test adds the owner's name before it and
// numAction after it.
struct FailureCase {
  const char* name;
  int numAction;
  const char* message;
};

// The fixture is set up anew for each case, so no case sees the calls or objects of another.
class Failure : public AnimationBindingActionTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, IsOneLogLineNamingTheOwnerTheFaultAndTheNumber) {
  const FailureCase& c = GetParam();
  mg::GameObject* gone = scene_->CreateObject("Orb", &owner_->transform());
  // Each list has its own outcome: 0 is sound, 1 has a sound call and then an empty function, 2
  // points at an object destroyed below, and 3 throws. Valid numbers are therefore 0 to 3.
  actions_->onActions = {{Note("0")},
                         {Note("1"), AnimationBindingAction::Action{model_->handle(), nullptr}},
                         {AnimationBindingAction::Action{gone->handle(), [](mg::GameObject&) {}}},
                         {{model_->handle(), [](mg::GameObject&) { throw std::runtime_error("no aura"); }}}};
  // Destroyed only after list 2 has taken its handle, so the list is left holding a handle to an
  // object that is gone.
  scene_->Destroy(gone);
  scene_->Tick();
  // Counted after the tick, so that anything logged during that frame is not charged to
  // InvokeAction.
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  actions_->InvokeAction(c.numAction);
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  // For number 4 the whole line is "<color=yellow>PriestRO_3</color> :action 4 is outside the 4
  // bound lists : 4". The name is that of the parent, not "Model", where the component sits.
  EXPECT_EQ(mg::Log::LastLine(),
            std::string("<color=yellow>PriestRO_3</color> :") + c.message + " : " + std::to_string(c.numAction));
}

// The call numbers in the messages are positions inside the list, also from 0: "call 1 is empty"
// is the second entry of list 1. 4 is the first number out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, Failure,
    ::testing::Values(FailureCase{"one_past_the_end", 4, "action 4 is outside the 4 bound lists"},
                      FailureCase{"far_past_the_end", 40, "action 40 is outside the 4 bound lists"},
                      FailureCase{"negative", -1, "action -1 is outside the 4 bound lists"},
                      FailureCase{"empty_slot", 1, "call 1 is empty"},
                      FailureCase{"object_gone", 2, "the object of call 0 is gone"},
                      FailureCase{"call_throws", 3, "no aura"}),
    [](const auto& info) { return std::string(info.param.name); });

// The failing event comes first and shares its time with a good one, so this covers both the rest
// of the same moment and the later part of the clip.
TEST_F(AnimationBindingActionTest, AFailedListDoesNotStopTheClip) {
  mg::AnimationEventRegistry events;
  events.Bind<AnimationBindingAction>("InvokeAction", &AnimationBindingAction::InvokeAction);
  events.Add("Mark", [this](mg::GameObject&, std::optional<int>) { calls_.push_back("mark"); });
  std::string error;
  auto controller = mg::AnimatorController::Parse(R"({
    "clips": [{"name": "Cast", "length": 0.5, "events": [
      {"time": 0.1, "function": "InvokeAction", "int": 1},
      {"time": 0.1, "function": "InvokeAction", "int": 0},
      {"time": 0.2, "function": "Mark"}]}],
    "states": [{"name": "Cast", "clip": "Cast"}]})",
                                                  "cast.json", events, {}, &error);
  ASSERT_NE(controller, nullptr) << error;
  // Only list 0 is bound, which makes the clip's event with number 1 the failing one.
  actions_->onActions = {{Note("list 0")}};
  model_->AddComponent<mg::Animator>()->SetController(controller);
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  // Ten steps of 1/32 s are 0.3125 s: past the last event at 0.2 but short of the clip's 0.5, so
  // no event can come round twice.
  for (int i = 0; i < 10; ++i) scene_->Tick();
  EXPECT_EQ(calls_, (std::vector<std::string>{"list 0", "mark"}));
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
}

}  // namespace
