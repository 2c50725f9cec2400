#include "platform/uikit/SkeletonGraphic.h"

#include <algorithm>

#include "platform/base/Fail.h"
#include "platform/engine/Time.h"

namespace uikit {

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
  auto found = std::find_if(animations.begin(), animations.end(),
                            [name](const SkeletonAnimation& a) { return a.name == name; });
  return found == animations.end() ? nullptr : &*found;
}

bool TrackEntry::IsComplete() const {
  return !loop && engine::Time::timeAsDouble() - startTime >= duration;
}

const TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                               bool loop) {
  const SkeletonAnimation* animation = data_.FindAnimation(animationName);
  FAIL_COND_V_MSG(!animation, nullptr,
                  "the skeleton has no animation \"" + std::string(animationName) + "\"");
  TrackEntry& entry = tracks_[trackIndex];
  entry = {animation->name, animation->duration, loop, engine::Time::timeAsDouble(),
           skeleton_.inSetupPose()};
  skeleton_.LeaveSetupPose();
  return &entry;
}

const TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  auto found = tracks_.find(trackIndex);
  return found == tracks_.end() ? nullptr : &found->second;
}

}  // namespace uikit
