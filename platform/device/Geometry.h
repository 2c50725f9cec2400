/*
 * Plain float vectors and rectangles that start at zero. Equality compares the members exactly,
 * with no tolerance, so computed values that differ by rounding are unequal. Vector3 arithmetic
 * returns a new value and leaves its operands unchanged.
 */
#pragma once
// Geometry value types shared by the device facts and the engine: 2D/3D vectors and rectangles.

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
  // Axis 0 is x and any other number is y; the range is not checked.
  float& operator[](int axis) { return axis == 0 ? x : y; }
  float operator[](int axis) const { return axis == 0 ? x : y; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
  static constexpr Vector3 One() { return {1, 1, 1}; }

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator*(const Vector3& v, float factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
  }
  // Component by component.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Avoids the square root: (1, 2, 2) gives 9, not 3, so compare it with a squared distance.
  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
