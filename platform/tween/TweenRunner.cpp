/*
 * Keeps the tweens of the running engine in one list and moves each top-level one to its place in
 * time every frame. Add stamps the start time and appends; Update advances the tweens and then
 * sweeps out those that have ended or moved into a sequence. Entries leave the list only in that
 * sweep, so the index loops stay valid while callbacks add or kill tweens.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/base/ShellContext.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace tween {

namespace {

struct RunnerSlot {
  engine::Ref<TweenRunner> runner;
};

}  // namespace

TweenRunner& TweenRunner::Get() {
  engine::Ref<TweenRunner>& current = base::ShellContext::Current().Get<RunnerSlot>().runner;
  if (!current || current->IsBeingDestroyed()) {
    auto object = engine::SceneObject::Create("Tweens");
    object->SetHideFlags(engine::HideFlags::HideAndDontSave);
    current = object->AddComponent<TweenRunner>();
  }
  return *current;
}

void TweenRunner::Add(std::shared_ptr<TweenState> tween) {
  tween->SetStartTime(engine::Time::timeAsDouble());
  tweens_.push_back(std::move(tween));
}

int TweenRunner::KillTweensOf(const engine::EngineObject* target, bool complete) {
  int killed = 0;
  // By index: a completion may start new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // The copied pointer keeps the tween alive and reachable even if a callback's Add makes the
    // vector reallocate.
    std::shared_ptr<TweenState> tween = tweens_[i];
    // A nested tween is reached through its sequence, by the else branch below.
    if (!tween->active() || tween->nested()) continue;
    if (tween->HasTarget(target)) {
      tween->Kill(complete);
      ++killed;
    } else {
      killed += tween->KillTweensOf(target, complete);
    }
  }
  return killed;
}

void TweenRunner::Update() {
  double now = engine::Time::timeAsDouble();
  // Tweens started by a callback during this pass wait for the next frame.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenState> tween = tweens_[i];
    if (tween->nested()) continue;
    tween->Advance(now - tween->startTime());
  }
  std::erase_if(tweens_, [](const auto& tween) { return !tween->active() || tween->nested(); });
}

}  // namespace tween
