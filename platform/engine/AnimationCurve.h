#pragma once
// AnimationCurve: a curve of keyframes (time, value and the tangents on both sides), set in the
// scene and read by the scripts, which evaluate it.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

struct AnimationCurve {
  std::vector<Keyframe> keys;
  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

}  // namespace engine
