#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

// Affine 4x4 matrix, column-major: m[col][row].
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;  // no translation
  Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
  // Inverse of an affine matrix; a singular one (a zero scale) yields identity.
  Mat4 InverseAffine() const;
};

}  // namespace engine
