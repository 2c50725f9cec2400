/*
 * Forwards calls on handles to the tween states they point to. Each call locks the weak pointer
 * first, and the shared pointer it gets keeps the state alive until the call is over. Setters
 * return the handle itself, so a chain carries on even when a call had no effect.
 */
#include "platform/tween/Tween.h"

#include "platform/device/Debug.h"
#include "platform/tween/SequenceState.h"

namespace tween {

std::shared_ptr<TweenState> Handle::Lock() const {
  auto state = state_.lock();
  // A state that has ended may still be held elsewhere, so a successful lock is not enough; ended
  // and destroyed states both give null.
  return state && state->active() ? state : nullptr;
}

bool Handle::IsActive() const {
  return Lock() != nullptr;
}

void Handle::Kill(bool complete) const {
  if (auto state = Lock()) state->Kill(complete);
}

void Handle::SetOnCompleteOfState(std::function<void()> callback) const {
  if (auto state = Lock()) state->SetOnComplete(std::move(callback));
}

void Handle::SetTargetOfState(const engine::Ref<engine::EngineObject>& target) const {
  if (auto state = Lock()) state->SetTarget(target);
}

Tween::Tween(const std::shared_ptr<Tweener>& tweener) : Handle(tweener) {}

std::shared_ptr<Tweener> Tween::LockTweener() const {
  // The static cast fits because Tween's constructors take a Tweener or nothing; a null pointer
  // stays null.
  return std::static_pointer_cast<Tweener>(Lock());
}

Tween& Tween::SetEase(Ease ease) {
  if (auto tweener = LockTweener()) tweener->SetEase(ease);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto tweener = LockTweener()) tweener->SetLoops(loops, type);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto tweener = LockTweener()) tweener->SetDelay(seconds);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  SetOnCompleteOfState(std::move(callback));
  return *this;
}

Tween& Tween::SetTarget(const engine::Ref<engine::EngineObject>& target) {
  SetTargetOfState(target);
  return *this;
}

Sequence::Sequence(const std::shared_ptr<SequenceState>& sequence) : Handle(sequence) {}

std::shared_ptr<SequenceState> Sequence::LockSequence() const {
  auto sequence = std::static_pointer_cast<SequenceState>(Lock());
  // Layout calls on an ended sequence are logged, while OnComplete and SetTarget go through Handle
  // and stay silent.
  if (!sequence)
    engine::Debug::LogError("cannot change a sequence that has ended or was never made");
  return sequence;
}

Sequence& Sequence::Append(const Handle& tween) {
  // An ended tween may lock to null; SequenceState refuses that and logs the reason. The false
  // result is dropped here so that the chain goes on.
  if (auto sequence = LockSequence()) sequence->Append(tween.state().lock());
  return *this;
}

Sequence& Sequence::Join(const Handle& tween) {
  if (auto sequence = LockSequence()) sequence->Join(tween.state().lock());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto sequence = LockSequence()) sequence->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto sequence = LockSequence()) sequence->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  SetOnCompleteOfState(std::move(callback));
  return *this;
}

Sequence& Sequence::SetTarget(const engine::Ref<engine::EngineObject>& target) {
  SetTargetOfState(target);
  return *this;
}

}  // namespace tween
