// The save record's reader on any bytes: it refuses with SaveTextError or gives a record, and a
// record it gives is written and read back unchanged (the game writes only what it reads).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/state/SaveText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::DateTime now{1'797'933'600'000'000, 60};
  game::PlayerData record(now);
  try {
    record = game::ReadSaveText(text, now);
  } catch (const game::SaveTextError&) {
    return 0;
  }
  const std::string written = game::WriteSaveText(record);
  try {
    if (game::WriteSaveText(game::ReadSaveText(written, now)) != written) std::abort();
  } catch (const game::SaveTextError&) {
    std::abort();  // a record was written that its own reader refuses
  }
  return 0;
}
