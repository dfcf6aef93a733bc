#pragma once

#include <functional>
#include <string>

namespace game {

// The two timed boosts, as their observers name them.
enum class eCoolDownType { SpeedUpSystem, Profit5XSystem };

// Told when a timed boost starts or ends.
class ICoolDownObserver {
 public:
  virtual ~ICoolDownObserver() = default;
  virtual void OnCD(bool isCD, eCoolDownType type) = 0;
};

// What the track asks of services that sit above it or are not built yet, handed in at start-up
// (the game scene wires them): whether a boost runs, and the shared pool of trail colours.
// Without a source no boost runs and every runner's trail is "000000".
class TrackLinks {
 public:
  using BoostQuery = std::function<bool(eCoolDownType)>;
  using TakeColor = std::function<std::string()>;
  using GiveColor = std::function<void(std::string)>;

  static void SetBoostQuery(BoostQuery query);
  static void SetTrailColors(TakeColor take, GiveColor give);

  static bool IsCD(eCoolDownType type);
  static std::string GetTrailColor();
  static void PutTrailColor(std::string color);

 private:
  struct Links {
    BoostQuery boost;
    TakeColor take;
    GiveColor give;
  };
  static Links& Get();
};

}  // namespace game
