/*
 * Turns linear progress into eased progress, one closed formula per curve. ApplyEase is the entry
 * point: it settles progress at or outside the ends itself, so Evaluate and its helpers only see
 * values strictly between 0 and 1. Nothing is stored between calls, so the result depends on the
 * arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Overshoot of the Back family: about 10% past the end, the amount players read as a "pop".
constexpr double kBack = 1.70158;
// InOutBack halves the height of its two pieces, so it needs a larger constant to keep the
// overshoot near 10%: about 2.59 gives 20% before halving.
constexpr double kBackInOut = kBack * 1.525;

double InPow(double t, int n) {
  return std::pow(t, n);
}
double OutPow(double t, int n) {
  return 1 - std::pow(1 - t, n);
}
double InOutPow(double t, int n) {
  return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

// Four parabolas that touch 1 where they join. At t = 1 / 2.75 the first gives 7.5625 / 7.5625 =
// 1, and the second starts at 0.25 + 0.75 = 1, so a changed offset needs its constant changed too.
double OutBounce(double t) {
  constexpr double kScale = 7.5625, kSpan = 2.75;
  if (t < 1 / kSpan) return kScale * t * t;
  if (t < 2 / kSpan) {
    t -= 1.5 / kSpan;
    return kScale * t * t + 0.75;
  }
  if (t < 2.5 / kSpan) {
    t -= 2.25 / kSpan;
    return kScale * t * t + 0.9375;
  }
  t -= 2.625 / kSpan;
  return kScale * t * t + 0.984375;
}

double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // Relies on t staying within 0..1; beyond that the root would be of a negative number and
      // give NaN.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      double u = 2 * t;
      return t < 0.5 ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                     : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      // The phase makes the sine -1 at t = 0.5, so both halves meet at 0.5.
      double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : std::pow(2, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  // The exponential and elastic formulas only approach their ends; pin them so that a tween's
  // first and last frames never jitter.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  return static_cast<float>(Evaluate(ease, t));
}

}  // namespace engine
