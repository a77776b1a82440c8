/*
 * Registers a builder for each popup kind under the path that PopupManager looks up. Animation
 * settings are read once, at registration, and each builder keeps its own copy, so later edits to
 * a settings file do not reach popups built afterwards. A builder makes an inactive root, applies
 * the settings, and fills the panel returned by BuildPopupFrame. Load errors do not stop
 * registration; they are gathered into one result at the end.
 */
#include "ui/PopupTemplates.h"

#include <optional>

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DailyPopupTemplates.h"
#include "ui/MonsterCollectionPanel.h"
#include "ui/NoticePopup.h"
#include "ui/PopupAnimation.h"
#include "ui/RewardPopupTemplates.h"
#include "ui/SettingPopup.h"
#include "ui/ShellPopupTemplates.h"
#include "ui/TutorialTemplates.h"
#include "ui/WidgetFactory.h"

namespace {

constexpr mg::Color kDim{0, 0, 0, 0.6f};
constexpr float kCloseSize = 150;

// The built-in settings, used when a settings file cannot be read.
PopupAnimation Fallback(BasePopup::AnimationType type) {
  PopupAnimation a;
  a.animationType = type;
  return a;
}

// Every failure is logged, but firstError keeps the earliest one. If the setting and collection
// files are both broken, two lines are logged and the caller receives the one about the setting
// file.
PopupAnimation LoadOr(mg::Scene& scene, PopupType type, PopupAnimation fallback, std::string& firstError) {
  std::string error;
  std::optional<PopupAnimation> loaded = PopupAnimation::Load(scene.services().assetsDir, type, &error);
  if (loaded) return *loaded;
  mg::Log::Error(error);
  if (firstError.empty()) firstError = error;
  return fallback;
}

mg::GameObject* BuildNotice(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<NoticePopup>(scene, PopupType::NOTICE_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {860, 320}, "", false);
  Place text = Place::Stretch();
  // On a stretched place the size is relative to the parent, so negative values shrink it: the 860
  // x 320 panel leaves 780 x 260 for the text, 40 free at each side and 30 above and below.
  text.size = {-80, -60};  // a margin inside the panel
  popup->_textNotice = WidgetFactory::Label(scene, "_textNotice", panel, text, "", 56);
  return popup->gameObject;
}

}  // namespace

// Call it once for a new popup object: it adds components to the root and sets the popup's
// _canvasGroup and _container. Content belongs under the returned panel, not under the root, so
// that it sits inside the container.
mg::Transform* BuildPopupFrame(BasePopup& popup, mg::Vec2 panelSize, const std::string& title,
                               bool closable) {
  mg::Scene& scene = popup.scene();
  mg::GameObject* root = popup.gameObject;
  auto* rect = root->AddComponent<mg::RectTransform>();
  rect->StretchOverParent();
  popup._canvasGroup = root->AddComponent<mg::CanvasGroup>();

  // The backdrop takes every press that misses the panel, so nothing below reacts.
  WidgetFactory::Image(scene, "dim", &root->transform(), Place::Stretch(), "", kDim, true);

  mg::Image* panel = WidgetFactory::Image(scene, "_container", &root->transform(),
                                          Place::At({0.5f, 0.5f}, {0, 0}, panelSize),
                                          WidgetFactory::kPanel, mg::Color::White(), true);
  popup._container = panel->gameObject->GetComponent<mg::RectTransform>();
  mg::Transform* p = &panel->transform();

  // The title gives up 180 at each side, which is the close button's 150 plus its 30 inset, so the
  // two do not overlap. A panel 860 wide leaves 500 for the title.
  if (!title.empty())
    WidgetFactory::Label(scene, "title", p, Place::At({0.5f, 1}, {0, -90}, {panelSize.x - 360, 120}), title, 72);
  if (closable) {
    // The handler keeps a plain pointer to the popup, whose own panel holds the button.
    BasePopup* self = &popup;
    mg::Button* close = WidgetFactory::CloseButton(
        scene, "closeButton", p, Place::At({1, 1}, {-30, -30}, {kCloseSize, kCloseSize}), self, "Hide",
        [self] { self->Hide(0); });
    // The anchor is the panel's corner; keep the whole button inside it.
    close->gameObject->GetComponent<mg::RectTransform>()->pivot = {1, 1};
  }
  return p;
}

bool RegisterPopupTemplates(mg::Scene& scene, std::string* error) {
  std::string firstError;
  using Anim = BasePopup::AnimationType;
  // The fallback also fixes the animation type a kind uses when its file cannot be loaded. The
  // order of these loads decides which error is reported first.
  const PopupAnimation notice = LoadOr(scene, PopupType::NOTICE_POPUP, Fallback(Anim::SCALE), firstError);
  const PopupAnimation setting =
      LoadOr(scene, PopupType::SETTING_POPUP, Fallback(Anim::MOVE_VERTICAL), firstError);
  const PopupAnimation collection =
      LoadOr(scene, PopupType::MONSTER_COLLECTION_POPUP, Fallback(Anim::MOVE_HORIZONTAL), firstError);

  mg::Templates& templates = scene.templates();
  // Must stay equal to PopupManager::kTemplateFolder plus a slash, or the popups will not be found
  // under the expected path.
  const std::string folder = "Prefabs/Popups/";
  templates.Register(folder + PopupTypeName(PopupType::NOTICE_POPUP),
                     [notice](mg::Scene& s) { return BuildNotice(s, notice); });
  templates.Register(folder + PopupTypeName(PopupType::SETTING_POPUP),
                     [setting](mg::Scene& s) { return BuildSettingPopup(s, setting); });
  templates.Register(folder + PopupTypeName(PopupType::MONSTER_COLLECTION_POPUP),
                     [collection](mg::Scene& s) { return BuildCollectionPopup(s, collection); });
  const PopupAnimation mergeTut = LoadOr(scene, PopupType::MERGE_TUT_POPUP, Fallback(Anim::SCALE), firstError);
  const PopupAnimation sellTut = LoadOr(scene, PopupType::SELL_TUT_POPUP, Fallback(Anim::SCALE), firstError);
  templates.Register(folder + PopupTypeName(PopupType::MERGE_TUT_POPUP),
                     [mergeTut](mg::Scene& s) { return BuildMergeTutorialPopup(s, mergeTut); });
  templates.Register(folder + PopupTypeName(PopupType::SELL_TUT_POPUP),
                     [sellTut](mg::Scene& s) { return BuildSellTutorialPopup(s, sellTut); });
  std::string rewardError;
  // The registration call stands left of the && so that it runs even after an earlier error. With
  // the operands swapped, one broken settings file would leave the reward popups unregistered. The
  // daily popups below follow the same pattern.
  if (!RegisterRewardPopupTemplates(scene, &rewardError) && firstError.empty()) firstError = rewardError;
  std::string dailyError;
  if (!RegisterDailyPopupTemplates(scene, &dailyError) && firstError.empty()) firstError = dailyError;
  // On success this clears whatever text the caller's string held.
  if (error) *error = firstError;
  return firstError.empty();
}
