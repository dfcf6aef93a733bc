#pragma once

#include <functional>
#include <memory>

namespace game {

// Holds the box spawner for as long as it lives (or until Release): the spawner's wait does not
// advance and its drop is held back. Holds may overlap; the spawner goes on, as the scene had
// set it, when the last one ends.
class SpawnerHold {
 public:
  SpawnerHold();
  ~SpawnerHold();
  SpawnerHold(const SpawnerHold&) = delete;
  SpawnerHold& operator=(const SpawnerHold&) = delete;
  void Release();
  // Holds that have not ended.
  static int Count();

 private:
  bool held_ = true;
};

// A rewarded advert for one of the shop's offers: `grant` runs once it was watched to the
// reward (a frame after it closes), if `life` still lives then. With holdSpawner the box spawner
// waits from the request until the advert has ended in any way (watched, closed early, timed
// out, failed to show, never asked for), so the board cannot fill and leave the reward no place.
void ShowShopAdvert(std::function<void()> grant, std::weak_ptr<void> life, bool holdSpawner);

}  // namespace game
