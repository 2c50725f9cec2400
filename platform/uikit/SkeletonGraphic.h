#pragma once
// SkeletonGraphic: a 2D skeletal animation shown as a user-interface graphic. This is the shell's
// stand-in for the animation runtime: it keeps the skeleton's pose and the animations playing on
// each track as state (nothing is drawn), which tests and the terminal read.
//
//   graphic->Skeleton().SetToSetupPose();
//   graphic->AnimationState().ClearTracks();
//   graphic->AnimationState().SetAnimation(0, "tap", false);

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Graphic.h"

namespace uikit {

struct SkeletonAnimation {
  std::string name;
  float duration = 0;
};

// The skeleton's data, set in the scene: its animations in list order.
struct SkeletonData {
  std::vector<SkeletonAnimation> animations;
  const SkeletonAnimation* FindAnimation(std::string_view name) const;
};

// The bones' pose: the setup pose until an animation moves it.
class Skeleton {
 public:
  void SetToSetupPose() { in_setup_pose_ = true; }
  bool inSetupPose() const { return in_setup_pose_; }
  void LeaveSetupPose() { in_setup_pose_ = false; }

 private:
  bool in_setup_pose_ = true;
};

// One animation on a track, from the frame time it was set.
struct TrackEntry {
  std::string animation;
  float duration = 0;
  bool loop = false;
  double startTime = 0;
  // Whether the skeleton stood in its setup pose when the animation was set.
  bool fromSetupPose = false;

  // A one-shot animation is complete once its duration has passed; a loop never is.
  bool IsComplete() const;
};

class AnimationState {
 public:
  explicit AnimationState(const SkeletonData& data, Skeleton& skeleton)
      : data_(data), skeleton_(skeleton) {}

  void ClearTracks() { tracks_.clear(); }
  // Plays the animation of that name on the track from now on, replacing what played there. An
  // animation the data does not hold is logged and plays nothing (returns null).
  const TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  // What plays on the track, or null.
  const TrackEntry* GetCurrent(int trackIndex) const;

 private:
  const SkeletonData& data_;
  Skeleton& skeleton_;
  std::map<int, TrackEntry> tracks_;
};

class SkeletonGraphic : public Graphic {
 public:
  SkeletonData skeletonData;

  uikit::Skeleton& Skeleton() { return skeleton_; }
  uikit::AnimationState& AnimationState() { return state_; }

 private:
  uikit::Skeleton skeleton_;
  uikit::AnimationState state_{skeletonData, skeleton_};
};

}  // namespace uikit
