#pragma once
// Quaternion: a rotation. Euler angles are in degrees and apply about z, then x, then y; read
// back they lie in 0..360.

#include "platform/device/Geometry.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion Euler(const Vector3& degrees);
  Vector3 eulerAngles() const;

  Quaternion Inverse() const;
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  friend Vector3 operator*(const Quaternion& rotation, const Vector3& point);
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine
