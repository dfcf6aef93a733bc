/*
 * Builds, combines, applies and inverts affine 4x4 transforms stored as m[column][row], with the
 * translation in column 3. Vectors are columns multiplied on the right, so a product applies its
 * right-hand factor first.
 */
#include "engine/math/Mat4.h"

namespace engine {

Mat4 Mat4::TRS(Vec3 t, const Quat& r, Vec3 s) {
  Mat4 out;
  // Each column is where a unit axis lands: scaled first, then rotated, with the translation added
  // last.
  Vec3 cx = r.Rotate({1, 0, 0}) * s.x;
  Vec3 cy = r.Rotate({0, 1, 0}) * s.y;
  Vec3 cz = r.Rotate({0, 0, 1}) * s.z;
  out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
  out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
  out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
  out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

// Row 3 is ignored and nothing is divided by w, so a projection matrix would give wrong points
// here.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::InverseAffine() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float cofA = e * i - f * h, cofB = -(d * i - f * g), cofC = d * h - e * g;
  const float det = a * cofA + b * cofB + c * cofC;
  // Only an exactly zero determinant, such as from a zero scale on one axis, returns a
  // default-constructed Mat4.
  if (det == 0) return {};
  const float inv = 1.f / det;
  Mat4 r;
  r.m[0][0] = cofA * inv, r.m[1][0] = -(b * i - c * h) * inv, r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = cofB * inv, r.m[1][1] = (a * i - c * g) * inv, r.m[2][1] = -(a * f - c * d) * inv;
  r.m[0][2] = cofC * inv, r.m[1][2] = -(a * h - b * g) * inv, r.m[2][2] = (a * e - b * d) * inv;
  // Undoing p' = Ap + t gives A⁻¹p' - A⁻¹t: scale 2 with translation 6 inverts to scale 0.5 with
  // translation -3.
  Vec3 t = r.MultiplyVector(Translation());
  r.m[3][0] = -t.x, r.m[3][1] = -t.y, r.m[3][2] = -t.z;
  return r;
}

}  // namespace engine
