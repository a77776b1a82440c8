/*
 * Plays a looping demonstration of selling a monster and stores the tutorial as done on
 * confirmation. CreateTweenTutSequence() resets the scene and moves hand and monster; its
 * completion starts ShowCoin(), which waits and calls it again. One round takes about 0.5 + 1 + 2
 * = 3.5 seconds. coin_ holds the running routine, with 0 for none.
 */
#include "ui/SellMonsterPopup.h"

#include "data/StringConstant.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

void SellMonsterPopup::OnShow() {
  BasePopup::OnShow();
  CreateTweenTutSequence();
}

void SellMonsterPopup::CreateTweenTutSequence() {
  if (coin_) StopRoutine(coin_);
  coin_ = 0;
  if (_particleFx) _particleFx->SetActive(false);
  if (!_handTut || !_monster01 || !_pos01 || !_pos02 || !_coinCanvas) return;
  _monster01->anchoredPosition = _monster01->AnchoredPositionFor(_pos01->GetCanvasPosition());
  _monster01->transform().localScale = mg::Vec3::One();
  _handTut->transform().localPosition = {0, 200, 0};
  // Finishes coin tweens still running from the last round; otherwise they could overwrite the
  // position and alpha reset below.
  mg::DOTween::Complete(_coinCanvas->gameObject->handle());
  auto* coinRect = _coinCanvas->gameObject->GetComponent<mg::RectTransform>();
  if (coinRect) coinRect->anchoredPosition = coinRect->AnchoredPositionFor(_pos02->GetCanvasPosition());
  _coinCanvas->transform().localPosition = {};
  _coinCanvas->alpha = 0;

  mg::Sequence& seq = mg::DOTween::Sequence();
  seq.SetTarget(gameObject->handle());
  seq.Append(mg::DOLocalMoveY(_handTut->transform(), 0, 0.5f));
  seq.Append(mg::DOAnchorPos(*_monster01, _monster01->AnchoredPositionFor(_pos02->GetCanvasPosition()), 1.0f));
  seq.OnComplete([this] { coin_ = StartRoutine(ShowCoin()); });
  mySequence = seq.id();
}

mg::Routine SellMonsterPopup::ShowCoin() {
  _monster01->transform().localScale = mg::Vec3::Zero();
  if (_particleFx) {
    _particleFx->SetActive(true);
    _particleFx->transform().localScale = mg::Vec3::One() * 0.3f;
    mg::DOScale(_particleFx->transform(), 1.2f, 0.35f).SetEase(mg::Ease::OutBack);
  }
  mg::DOFade(*_coinCanvas, 1.0f, 0.5f);
  mg::DOLocalMoveY(_coinCanvas->transform(), 180, 0.5f);
  co_await mg::Wait(2.0f);
  // Cleared before the restart, or CreateTweenTutSequence() would stop the very routine that is
  // calling it.
  coin_ = 0;
  CreateTweenTutSequence();
}

void SellMonsterPopup::OnClickConfirm() {
  if (mg::KeyValueStore* store = mg::Svc().store) {
    store->SetInt(StringConstant::key_Tutorial_SellMonster, 1);
    store->Flush();
  }
  Hide(0);
}

void SellMonsterPopup::Hide(float delay) {
  BasePopup::Hide(delay);
  // Both: a sequence left running would start the routine again on a parked popup.
  mySequence.Kill();
  if (coin_) StopRoutine(coin_);
  coin_ = 0;
}

// The loop alternates between sequence and routine, so both have to be checked.
bool SellMonsterPopup::animating() const { return mySequence.IsActive() || coin_ != 0; }
