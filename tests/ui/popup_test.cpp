/*
 * Drives popups through their whole life on a stepped clock: one is made from its template or
 * taken from the parked list, shown with an entry animation, kept in the open list, hidden with an
 * exit animation and parked for reuse. The fixture ticks the scene by hand, so a test can look at
 * the panel's scale, position and alpha just before and just after a given moment. The tests at
 * the end work without the fixture and check popup type names and the JSON animation settings,
 * where bad input must be refused with its field named.
 */
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/NoticePopup.h"
#include "ui/PopupAnimation.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SettingPopup.h"

namespace {

// A popup manager on a canvas of its own, with the real popup templates.
// The clock steps by 1/32 s, exact in binary, so times add up without drift.
class PopupTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;

  void SetUp() override {
    // Some tests provoke errors on purpose, so the log is kept off stderr; its line and error
    // counts still work and are what those tests read. The switch is static, so TearDown turns it
    // back on for later tests.
    mg::Log::SetStderr(false);
    mg::Services s;
    // The services are passed as pointers to fixture members, which are declared before scene_ and
    // so outlive it.
    s.clock = &clock_;
    s.store = &store_;
    s.random = &random_;
    s.assetsDir = MERGELING_ASSETS_DIR;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null manager_.
    ASSERT_TRUE(RegisterPopupTemplates(*scene_, &error)) << error;
    mg::GameObject* root = scene_->CreateObject("HUD");
    root->AddComponent<mg::Canvas>();
    manager_ = root->AddComponent<PopupManager>();
  }
  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // The open protocol: get, fill (nothing here), activate, show.
  template <class T = BasePopup>
  T* Open(PopupType type) {
    auto* popup = manager_->Show<T>(type);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method must return a
    // pointer; the caller gets null.
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    popup->gameObject->SetActive(true);
    popup->Show();
    return popup;
  }
  void Run(float seconds) {
    // Rounds to the nearest whole tick, so a time that is no multiple of 1/32 s shifts a little:
    // 0.75 s is exactly 24 ticks, while 0.8 s would become 26 ticks, or 0.8125 s.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) scene_->Tick();
  }
  bool IsOpen(BasePopup* p) const {
    for (BasePopup* o : manager_->openPopups())
      if (o == p) return true;
    return false;
  }
  // Parked and open are asked separately, because a reused popup stays in the parked list after
  // the manager has handed it out and leaves it at Show.
  bool IsParked(BasePopup* p) const {
    for (BasePopup* o : manager_->parkedPopups())
      if (o == p) return true;
    return false;
  }

  mg::SteppedClock clock_{kStep};
  mg::MemoryStore store_;
  mg::Random random_;
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  PopupManager* manager_ = nullptr;
};

// An open popup is never taken for reuse here, so the second request builds a new instance. Both
// share a parent, where a later sibling is drawn above an earlier one, and the open list runs from
// oldest to newest.
TEST_F(PopupTest, OpeningAKindWhoseOnlyInstanceIsOpenMakesASecondOneOnTop) {
  BasePopup* first = Open(PopupType::SETTING_POPUP);
  Run(1);
  BasePopup* second = Open(PopupType::SETTING_POPUP);
  ASSERT_NE(first, second);
  ASSERT_EQ(manager_->openPopups().size(), 2u);
  EXPECT_EQ(manager_->openPopups()[0], first);
  EXPECT_EQ(manager_->lastOpenedPopup(), second);
  EXPECT_EQ(first->transform().parent(), second->transform().parent());
  EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
}

TEST_F(PopupTest, AReopenedPopupIsTheParkedOneResetAndWithoutEarlierCodeListeners) {
  BasePopup* settings = Open(PopupType::SETTING_POPUP);
  int templateCalls = 0, codeCalls = 0;
  // Permanent listeners belong to the template and must survive reuse, while those added with
  // AddListener must be gone at the next opening. Otherwise a caller's old callback would run for
  // somebody else's popup.
  settings->onShowEvent.AddPermanentListener(&templateCalls, "count", [&](BasePopup*) { ++templateCalls; });
  settings->onShowEvent.AddListener(&codeCalls, "count", [&](BasePopup*) { ++codeCalls; });
  settings->onHideEvent.AddListener(&codeCalls, "count", [&](BasePopup*) { ++codeCalls; });
  Run(1);
  settings->Hide(0);
  Run(1);
  ASSERT_TRUE(IsParked(settings));
  EXPECT_FALSE(settings->gameObject->activeSelf());
  // Both listeners were added after the first Show, so the show is not counted.
  EXPECT_EQ(codeCalls, 1);  // the hide

  BasePopup* notice = Open(PopupType::NOTICE_POPUP);  // now drawn above the parked settings
  // Spoils scale and position on purpose, so the checks below prove that the reuse resets them.
  settings->transform().localScale = {0.5f, 0.5f, 0.5f};
  settings->transform().localPosition = {40, 50, 0};

  // Called directly instead of through Open, to look at the popup between being handed out and
  // being shown: it is already reset and moved to the top, yet still parked.
  BasePopup* again = manager_->ShowPopup(PopupType::SETTING_POPUP);
  ASSERT_EQ(again, settings);
  EXPECT_EQ(again->transform().localScale, mg::Vec3::One());
  EXPECT_EQ(again->transform().localPosition, mg::Vec3::Zero());
  EXPECT_GT(again->transform().GetSiblingIndex(), notice->transform().GetSiblingIndex());
  EXPECT_TRUE(IsParked(settings)) << "parked until its showing starts";

  // Clears the hide counted in the first round, so that what follows counts the second opening
  // alone.
  templateCalls = codeCalls = 0;
  again->gameObject->SetActive(true);
  again->Show();
  EXPECT_EQ(templateCalls, 1);
  EXPECT_EQ(codeCalls, 0);
  EXPECT_FALSE(IsParked(settings));
  EXPECT_EQ(manager_->lastOpenedPopup(), settings);
  Run(1);
  settings->Hide(0);
  Run(1);
  EXPECT_EQ(codeCalls, 0);
  EXPECT_TRUE(IsParked(settings));
  int parkedTimes = 0;
  // IsParked stops at the first match and would miss a duplicate, so the entries are counted. A
  // popup listed twice could be handed out to two callers.
  for (BasePopup* p : manager_->parkedPopups()) parkedTimes += p == settings ? 1 : 0;
  EXPECT_EQ(parkedTimes, 1) << "parked once, not once per opening";
}

// The delay runs from the end of the entry animation, not from Show. With a delay of 2 s, the
// panel must be at full scale one tick before show + 2 s and already shrinking one tick after it.
TEST_F(PopupTest, ANoticeStaysShownForItsDelayThenLeaves) {
  auto* notice = manager_->Show<NoticePopup>(PopupType::NOTICE_POPUP);
  ASSERT_NE(notice, nullptr);
  notice->InitData("Saved data cleared", 2);
  notice->gameObject->SetActive(true);
  notice->Show();
  EXPECT_EQ(notice->_textNotice->text, "Saved data cleared");
  // The animation moves the inner container, not the popup's root, so the scale is read from
  // there.
  mg::Transform& panel = notice->_container->transform();
  // Taken from the popup itself, so the test keeps working when the animation times are tuned.
  const float show = notice->_showTime, hide = notice->_hideTime;

  Run(show);
  EXPECT_EQ(panel.localScale, mg::Vec3::One());
  Run(2 - kStep);
  EXPECT_EQ(panel.localScale, mg::Vec3::One()) << "still fully shown just before 2 s";
  // Goes from one tick before the 2 s mark to one tick after it.
  Run(2 * kStep);
  EXPECT_NE(panel.localScale, mg::Vec3::One()) << "leaving once the 2 s are over";
  EXPECT_TRUE(IsOpen(notice));
  Run(hide);
  EXPECT_FALSE(IsOpen(notice));
  EXPECT_TRUE(IsParked(notice));
  EXPECT_FALSE(notice->gameObject->activeSelf());
}

TEST_F(PopupTest, HideWithADelayStartsLaterAndTheEventsBracketTheOpenTime) {
  BasePopup* popup = Open(PopupType::NOTICE_POPUP);
  // This also drops the manager's own hook, so the next line must put HidePopup back; without it
  // the popup would stay in the open list for good.
  popup->onHideEvent.RemoveAllListeners();  // a notice hides itself; take the manual route
  popup->onHideEvent.AddListener(manager_, "HidePopup", [this](BasePopup* p) { manager_->HidePopup(p); });
  bool hiddenRaised = false;
  popup->onHideEvent.AddListener(&hiddenRaised, "flag", [&](BasePopup*) { hiddenRaised = true; });
  EXPECT_TRUE(manager_->hasPopupOpened()) << "open from the start of the entry animation";
  // The notice would close itself after its delay; stop it from doing so.
  auto* notice = static_cast<NoticePopup*>(popup);
  // Has to be set before the entry ends, since that is when the notice starts its own closing
  // delay.
  notice->_delayHide = 100;
  Run(notice->_showTime + kStep);

  const mg::Transform& panel = popup->_container->transform();
  popup->Hide(0.8f);
  // 24 ticks, still short of the 0.8 s delay. The 4 ticks after that reach 0.875 s, which is 0.075
  // s into the exit animation.
  Run(0.75f);
  EXPECT_EQ(panel.localScale, mg::Vec3::One());
  EXPECT_TRUE(IsOpen(popup));
  Run(0.125f);
  EXPECT_NE(panel.localScale, mg::Vec3::One());
  EXPECT_TRUE(IsOpen(popup)) << "open until the exit animation ends";
  EXPECT_FALSE(hiddenRaised);
  // Counted from 0.875 s, so it runs 0.075 s past the end of the exit.
  Run(popup->_hideTime);
  EXPECT_TRUE(hiddenRaised);
  EXPECT_FALSE(manager_->hasPopupOpened());
}

// A hide during the entry must cancel it. The long run afterwards gives a second hide time to
// happen, which would show as a count of 2 or as a second parked entry.
TEST_F(PopupTest, HidingDuringTheEntryEndsItWithoutShowingAndParksOnce) {
  auto* notice = Open<NoticePopup>(PopupType::NOTICE_POPUP);
  int hides = 0;
  notice->onHideEvent.AddListener(&hides, "count", [&](BasePopup*) { ++hides; });
  Run(kStep);
  notice->Hide(0);  // OnShow would start a second, self-closing hide
  Run(notice->_showTime + notice->_hideTime + 3);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(manager_->parkedPopups().size(), 1u);
  EXPECT_FALSE(manager_->hasPopupOpened());
}

struct AnimationCase {
  BasePopup::AnimationType type;
  // Becomes the last part of the test's name, where gtest accepts letters, digits and underscores
  // but no spaces.
  const char* name;
};

// TEST_P needs a fixture that also has the parameter interface; the scene, manager and clock come
// from PopupTest.
class PopupAnimationTest : public PopupTest, public ::testing::WithParamInterface<AnimationCase> {};

// What each animation starts from, rests at and leaves to, and that it leaves
// the other widget alone.
TEST_P(PopupAnimationTest, StartRestAndExitStates) {
  using A = BasePopup::AnimationType;
  // Taken without Open, because the animation type and end amount must be replaced before Show
  // reads them.
  BasePopup* popup = manager_->ShowPopup(PopupType::SETTING_POPUP);
  ASSERT_NE(popup, nullptr);
  popup->_animationType = GetParam().type;
  // Three different values, so that an animation using the wrong axis is noticed: the horizontal
  // move rests at x = 70, the vertical one at y = 120, and z = 9 must appear nowhere.
  popup->_endAmount = {70, 120, 9};
  popup->gameObject->SetActive(true);
  mg::RectTransform& panel = *popup->_container;
  mg::CanvasGroup& group = *popup->_canvasGroup;
  // Moves start and end three canvas sizes away, at 3240 across or 5760 up on a canvas of 1080 by
  // 1920, well out of view.
  const float w = 3.0f * 1080, h = 3.0f * 1920;

  // Show sets the start state at once. The checks come before the first tick, as a popup drawn for
  // one frame at its resting place would flicker.
  popup->Show();
  switch (GetParam().type) {
    case A::SCALE: EXPECT_EQ(panel.transform().localScale, mg::Vec3::Zero()); break;
    case A::MOVE_HORIZONTAL: EXPECT_EQ(panel.anchoredPosition, mg::Vec2(w, 0)); break;
    case A::MOVE_VERTICAL: EXPECT_EQ(panel.anchoredPosition, mg::Vec2(0, h)); break;
    case A::FADE: EXPECT_EQ(group.alpha, 0.0f); break;
  }
  Run(popup->_showTime + kStep);
  EXPECT_EQ(panel.transform().localScale, mg::Vec3::One());
  EXPECT_EQ(group.alpha, 1.0f);
  const mg::Vec2 rest = GetParam().type == A::MOVE_HORIZONTAL ? mg::Vec2(70, 0)
                        : GetParam().type == A::MOVE_VERTICAL ? mg::Vec2(0, 120)
                                                              : mg::Vec2(0, 0);
  EXPECT_EQ(panel.anchoredPosition, rest) << "moves rest at _endAmount; the others stay put";

  popup->Hide(0);
  Run(popup->_hideTime + kStep);
  EXPECT_FALSE(popup->gameObject->activeSelf());
  // The exit ends where the entry began, so each case repeats the values of the first switch.
  switch (GetParam().type) {
    case A::SCALE: EXPECT_EQ(panel.transform().localScale, mg::Vec3::Zero()); break;
    case A::MOVE_HORIZONTAL: EXPECT_EQ(panel.anchoredPosition, mg::Vec2(w, 0)); break;
    case A::MOVE_VERTICAL: EXPECT_EQ(panel.anchoredPosition, mg::Vec2(0, h)); break;
    case A::FADE: EXPECT_EQ(group.alpha, 0.0f); break;
  }
  // Only a fade may touch alpha and only a scale may touch the scale; a value left changed would
  // spoil the next opening with another animation.
  EXPECT_EQ(group.alpha, GetParam().type == A::FADE ? 0.0f : 1.0f);
  EXPECT_EQ(panel.transform().localScale, GetParam().type == A::SCALE ? mg::Vec3::Zero() : mg::Vec3::One());
}

INSTANTIATE_TEST_SUITE_P(AllTypes, PopupAnimationTest,
                         ::testing::Values(AnimationCase{BasePopup::AnimationType::SCALE, "Scale"},
                                           AnimationCase{BasePopup::AnimationType::MOVE_HORIZONTAL, "MoveHorizontal"},
                                           AnimationCase{BasePopup::AnimationType::MOVE_VERTICAL, "MoveVertical"},
                                           AnimationCase{BasePopup::AnimationType::FADE, "Fade"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The backdrop must cover the whole canvas and be a raycast target, or presses beside the panel
// would reach what lies underneath.
TEST_F(PopupTest, APopupStretchesOverItsLayerAndItsBackdropTakesPresses) {
  BasePopup* popup = Open(PopupType::SETTING_POPUP);
  auto* rect = popup->gameObject->GetComponent<mg::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->GetCanvasRect(), mg::Rect(0, 0, 1080, 1920));
  mg::GameObject* dim = popup->transform().Find("dim")->gameObject;
  EXPECT_EQ(mg::RectTransform::CanvasRectOf(dim->transform()), mg::Rect(0, 0, 1080, 1920));
  EXPECT_TRUE(dim->GetComponent<mg::Graphic>()->raycastTarget);
}

TEST_F(PopupTest, ClosingTheLastOrEveryOpenPopup) {
  BasePopup* settings = Open(PopupType::SETTING_POPUP);
  BasePopup* collection = Open(PopupType::MONSTER_COLLECTION_POPUP);
  BasePopup* notice = Open(PopupType::NOTICE_POPUP);
  Run(1);
  // Closes the notice, the newest of the three; the collection popup below it then counts as the
  // last opened.
  manager_->CloseLastOpened();
  Run(1);
  EXPECT_TRUE(IsParked(notice));
  EXPECT_EQ(manager_->lastOpenedPopup(), collection);
  manager_->CloseAll();
  Run(1);
  EXPECT_FALSE(manager_->hasPopupOpened());
  EXPECT_TRUE(IsParked(settings) && IsParked(collection));
  manager_->CloseLastOpened();  // nothing open: nothing happens
  EXPECT_EQ(manager_->parkedPopups().size(), 3u);
}

TEST_F(PopupTest, MisuseIsReportedAndHarmless) {
  // The count is a running total for the whole process, so the tests compare differences.
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  EXPECT_EQ(manager_->lastOpenedPopup(), nullptr);
  // Every kind the game knows has a template; a value outside them has none.
  EXPECT_EQ(manager_->ShowPopup(static_cast<PopupType>(99)), nullptr);
  EXPECT_NE(mg::Log::LastLine().find("UNKNOWN_POPUP"), std::string::npos);
  // One request for an unknown kind logs two errors, the last of which carries the UNKNOWN_POPUP
  // name.
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 2);
  EXPECT_FALSE(manager_->hasPopupOpened());
}

// A template of another class than the caller expects is a wiring mistake:
// it gives nothing, names the kind and the class, and stops a debug build.
TEST_F(PopupTest, WrongClassIsNamedAndGivesNothing) {
#ifdef NDEBUG
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  EXPECT_EQ(manager_->Show<NoticePopup>(PopupType::SETTING_POPUP), nullptr);
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_NE(mg::Log::LastLine().find("SETTING_POPUP"), std::string::npos) << mg::Log::LastLine();
  EXPECT_NE(mg::Log::LastLine().find("NoticePopup"), std::string::npos) << mg::Log::LastLine();
  EXPECT_FALSE(manager_->hasPopupOpened());
  // The right class still opens it.
  EXPECT_NE(Open<SettingPopup>(PopupType::SETTING_POPUP), nullptr);
#else
  // A death test runs the call in a child process, so the abort does not end the test run; the
  // text is matched against what the child writes to stderr.
  EXPECT_DEATH(manager_->Show<NoticePopup>(PopupType::SETTING_POPUP), "another class");
#endif
}

TEST(PopupTypeNames, RoundTripAndUnknown) {
  // Walks the values from 0 to FREEGIFT_POPUP, so the enum must have no gaps, and a kind added
  // after that one needs the bound moved. An empty optional never equals a type, so an unknown
  // name fails the comparison.
  for (int i = 0; i <= static_cast<int>(PopupType::FREEGIFT_POPUP); ++i) {
    auto type = static_cast<PopupType>(i);
    EXPECT_EQ(PopupTypeFromName(PopupTypeName(type)), type);
  }
  EXPECT_EQ(PopupTypeFromName("NOTICE_POPUP"), PopupType::NOTICE_POPUP);
  // Names match by exact case.
  EXPECT_FALSE(PopupTypeFromName("notice_popup").has_value());
  EXPECT_FALSE(PopupTypeFromName("").has_value());
}

// Fields are read one by one over the defaults, also inside endAmount: giving y alone leaves x and
// z at 0. Unknown fields such as "extra" are ignored.
TEST(PopupAnimationFile, ReadsEveryFieldAndKeepsDefaultsForMissingOnes) {
  std::string error;
  auto a = PopupAnimation::Parse(
      R"({"animationType":"MOVE_VERTICAL","endAmount":{"y":80},"showTime":0.5,"easeHide":"OutBounce","extra":1})",
      &error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->animationType, BasePopup::AnimationType::MOVE_VERTICAL);
  EXPECT_EQ(a->endAmount, mg::Vec3(0, 80, 0));
  EXPECT_EQ(a->showTime, 0.5f);
  EXPECT_EQ(a->hideTime, PopupAnimation{}.hideTime);
  EXPECT_EQ(a->easeShow, PopupAnimation{}.easeShow);
  EXPECT_EQ(a->easeHide, mg::Ease::OutBounce);
}

TEST(PopupAnimationFile, BrokenFieldsAreNamed) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Covers unknown names, wrong JSON types, a negative time, a number too large for a float, a
  // root that is not an object, and text cut off in the middle. A fault inside endAmount is
  // reported with its full path.
  const Case cases[] = {
      {R"({"animationType":"SPIN"})", "animationType"},
      {R"({"animationType":3})", "animationType"},
      {R"({"showTime":-1})", "showTime"},
      {R"({"hideTime":"slow"})", "hideTime"},
      {R"({"easeShow":"Wobbly"})", "easeShow"},
      {R"({"endAmount":[0,1,2]})", "endAmount"},
      {R"({"endAmount":{"x":"left"}})", "endAmount.x"},
      {R"({"endAmount":{"z":1e300}})", "endAmount.z"},
      {R"([1,2])", "object"},
      {R"({"showTime":)", "JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PopupAnimation::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.text << " -> " << error;
  }
}

// Registration reports failure and names the file, yet still registers the templates, so
// Instantiate gives a working NoticePopup without any settings file.
TEST(PopupAnimationFile, AMissingSettingsFileIsNamedAndThePopupsStillWork) {
  mg::Log::SetStderr(false);
  mg::SteppedClock clock;
  mg::Services s;
  s.clock = &clock;
  s.assetsDir = "/nonexistent-assets";
  mg::Scene scene(s);
  mg::Scene::MakeCurrent sceneCurrent{scene};
  std::string error;
  EXPECT_FALSE(RegisterPopupTemplates(scene, &error));
  EXPECT_NE(error.find("/nonexistent-assets/Prefabs/Popups/NOTICE_POPUP.json"), std::string::npos) << error;
  mg::GameObject* go = scene.templates().Instantiate("Prefabs/Popups/NOTICE_POPUP");
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->GetComponent<NoticePopup>(), nullptr);
  mg::Log::SetStderr(true);
}

}  // namespace
