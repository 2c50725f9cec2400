#include "platform/engine/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

Quaternion AboutAxis(float degrees, float ax, float ay, float az) {
  float half = degrees / kDegrees / 2;
  float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}

// Degrees in 0..360.
float Wrapped(float radians) {
  float degrees = std::fmod(radians * kDegrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees == 360.0f ? 0.0f : degrees;
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
  return AboutAxis(degrees.y, 0, 1, 0) * AboutAxis(degrees.x, 1, 0, 0) *
         AboutAxis(degrees.z, 0, 0, 1);
}

// From the rotation matrix of y * x * z: m12 = -sin x, m10 and m11 hold cos x with z, m02 and
// m22 cos x with y. At x = ±90 (cos x = 0) z folds into y and reads as 0.
Vector3 Quaternion::eulerAngles() const {
  const float m12 = 2 * (y * z - w * x);
  const float m10 = 2 * (x * y + w * z);
  const float m11 = 1 - 2 * (x * x + z * z);
  const float cx = std::hypot(m10, m11);
  const float ex = std::atan2(-m12, cx);
  if (cx < 1e-5f) {
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m20 = 2 * (x * z - w * y);
    return {Wrapped(ex), Wrapped(std::atan2(-m20, m00)), 0};
  }
  const float m02 = 2 * (x * z + w * y);
  const float m22 = 1 - 2 * (x * x + y * y);
  return {Wrapped(ex), Wrapped(std::atan2(m02, m22)), Wrapped(std::atan2(m10, m11))};
}

Quaternion Quaternion::Inverse() const {
  float norm = x * x + y * y + z * z + w * w;
  if (norm <= 0) return Identity();
  return {-x / norm, -y / norm, -z / norm, w / norm};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w (u x v) + 2 u x (u x v), u the vector part.
  Vector3 u{q.x, q.y, q.z};
  auto cross = [](const Vector3& a, const Vector3& b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  Vector3 t = cross(u, v) * 2;
  return v + t * q.w + cross(u, t);
}

}  // namespace engine
