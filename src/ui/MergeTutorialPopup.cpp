/*
 * Plays the merge animation as a loop of two halves that start each other. A tween sequence moves
 * the hand and slides the first monster; its completion starts a routine that shows the merged
 * form, waits, and builds the next sequence. mySequence and merged_ name the half in progress, so
 * hiding the popup can stop either.
 */
#include "ui/MergeTutorialPopup.h"

#include "data/StringConstant.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace {
// The burst: a glow that swells and settles.
void Burst(mg::GameObject* fx) {
  if (!fx) return;
  fx->SetActive(true);
  mg::DOKill(fx->transform());
  fx->transform().localScale = mg::Vec3::One() * 0.3f;
  mg::DOScale(fx->transform(), 1.2f, 0.35f).SetEase(mg::Ease::OutBack);
}
}  // namespace

void MergeTutorialPopup::OnShow() {
  BasePopup::OnShow();
  CreateTweenTutSequence();
}

void MergeTutorialPopup::CreateTweenTutSequence() {
  if (merged_) StopRoutine(merged_);
  merged_ = 0;
  if (_particleFx) _particleFx->SetActive(false);
  // ShowMergedMonster uses the three monsters unchecked and relies on this test. The burst may be
  // missing.
  if (!_handTut || !_monster01 || !_monster02 || !_pos01 || !_monsterMerged) return;
  // The last lap's slide left this monster on its twin.
  _monster01->anchoredPosition = _monster01->AnchoredPositionFor(_pos01->GetCanvasPosition());
  _monster01->transform().localScale = mg::Vec3::One();
  _monster02->transform().localScale = mg::Vec3::One();
  _monsterMerged->transform().localScale = mg::Vec3::Zero();
  _handTut->transform().localPosition = {0, 200, 0};

  mg::Sequence& seq = mg::DOTween::Sequence();
  seq.SetTarget(gameObject->handle());
  seq.Append(mg::DOLocalMoveY(_handTut->transform(), 0, kHandTime));
  seq.Append(mg::DOAnchorPos(*_monster01, _monster01->AnchoredPositionFor(_monster02->GetCanvasPosition()), kSlideTime));
  seq.OnComplete([this] { merged_ = StartRoutine(ShowMergedMonster()); });
  mySequence = seq.id();
}

mg::Routine MergeTutorialPopup::ShowMergedMonster() {
  _monster01->transform().localScale = mg::Vec3::Zero();
  _monster02->transform().localScale = mg::Vec3::Zero();
  _monsterMerged->transform().localScale = mg::Vec3::Zero();
  Burst(_particleFx);
  mg::DOScale(_monsterMerged->transform(), 1.0f, kPopTime);
  // The 0.3 s pop runs inside this pause, so a lap takes about 0.5 + 1 + 2 = 3.5 s.
  co_await mg::Wait(kPause);
  // Cleared first, or the call below would stop this very routine while it is still running.
  merged_ = 0;
  CreateTweenTutSequence();
}

void MergeTutorialPopup::OnClickConfirm() {
  if (mg::KeyValueStore* store = mg::Svc().store) {
    store->SetInt(StringConstant::key_Tutorial_MergeMonster, 1);
    store->Flush();
  }
  Hide(0);
}

void MergeTutorialPopup::OnHide() {
  BasePopup::OnHide();
  mySequence.Kill();
  if (merged_) StopRoutine(merged_);
  merged_ = 0;
}

bool MergeTutorialPopup::animating() const { return mySequence.IsActive() || merged_ != 0; }
