#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// Injected randomness. Ranges follow the usual game-engine rules: the integer range excludes its
// maximum, the float range includes both ends.
class IRandom {
 public:
  virtual ~IRandom() = default;
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  virtual float Range(float minInclusive, float maxInclusive) = 0;
  float Value() { return Range(0.f, 1.f); }
};

// Deterministic for a seed on every platform: the mapping from the generator's output to a range
// is our own, not the standard library's (whose distributions differ between vendors).
class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;

 private:
  std::mt19937_64 gen_;
};

// Hands out queued answers in order, for tests that need a chosen outcome; once the queue is empty
// it falls back to a seeded source.
class ScriptedRandom final : public IRandom {
 public:
  explicit ScriptedRandom(std::uint64_t fallbackSeed = 1) : fallback_(fallbackSeed) {}
  void QueueInt(int v) { ints_.push_back(v); }
  void QueueFloat(float v) { floats_.push_back(v); }
  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
  SeededRandom fallback_;
};

}  // namespace engine
