/*
 * Maps raw 64-bit generator output onto integer and float ranges, and answers from queued values
 * first where a script supplies them.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range yields the minimum without advancing the generator.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since INT_MIN to INT_MAX would overflow int.
  std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = gen_();
  while (r >= limit);
  return static_cast<int>(minInclusive + std::int64_t(r % span));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
  // 24 random bits give every float step of [0, 1] including 1.
  double u = double(gen_() >> 40) / double((1u << 24) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  if (ints_.empty()) return fallback_.Range(minInclusive, maxExclusive);
  int v = ints_.front();
  ints_.pop_front();
  // The inner max keeps clamp's bounds ordered when the range is empty; a queued 7 for Range(0, 3)
  // becomes 2.
  return std::clamp(v, minInclusive, std::max(minInclusive, maxExclusive - 1));
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
  // Floats queue apart from integers, but both fall back to the same generator.
  if (floats_.empty()) return fallback_.Range(minInclusive, maxInclusive);
  float v = floats_.front();
  floats_.pop_front();
  return std::clamp(v, minInclusive, maxInclusive);
}

}  // namespace engine
