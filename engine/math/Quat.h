#pragma once

#include "engine/math/Vec.h"

namespace engine {

// Unit quaternion. Euler angles are degrees applied in the order Z, X, Y (as the usual
// 3D editors do), so a 2D rotation is simply Euler(0, 0, angle).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat Identity() { return {}; }
  static Quat Euler(Vec3 degrees);
  static Quat AngleAxis(float degrees, Vec3 axis);

  Vec3 EulerAngles() const;  // degrees, each in [0, 360)
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Quat operator*(const Quat& o) const;
  Vec3 Rotate(Vec3 v) const;
};

bool NearlyEqual(const Quat& a, const Quat& b, float eps = 1e-4f);

}  // namespace engine
