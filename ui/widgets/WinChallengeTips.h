#pragma once
// The two tip animations of the challenge screens.
//
// WinChallengeJoinTipAni bobs its object: from its start it moves 6 units up in 0.66 s and back,
// forever. WinChallengeRewardTip pops up the tip TipHow when the button on its own object is
// clicked: it grows from nothing in 0.5 s, stays 3 s and shrinks away in 0.5 s; from the first
// click on, any press of the primary mouse button hides the tip at once.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class WinChallengeJoinTipAni : public engine::Behaviour {
 public:
  static constexpr float kRise = 6;
  static constexpr float kRiseTime = 0.66f;

 protected:
  void Start() override;
};

class WinChallengeRewardTip : public engine::Behaviour {
 public:
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kShowTime = 3;
  static constexpr float kShrinkTime = 0.5f;

  // The click listener of the button on this object.
  void OnenTipHow();

  // The tip that pops up; set in the scene.
  engine::Ref<engine::Transform> TipHow;

 protected:
  void Start() override;
  void Update() override;

 private:
  void HideTip();

  // Set at the first click, never cleared.
  bool mIsClick = false;
};
