// The save record's reader on any bytes: it refuses with SaveTextError or gives a record, and a
// record it gives is written and read back unchanged (the game writes only what it reads), and
// still passes the check of what the game could have written when it passed it before.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/state/SaveCheck.h"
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
  bool possible = true;  // a record the game could have written
  try {
    game::CheckSaveRecord(record);
  } catch (const game::SaveTextError&) {
    possible = false;
  }
  const std::string written = game::WriteSaveText(record);
  try {
    const game::PlayerData back = game::ReadSaveText(written, now);
    if (game::WriteSaveText(back) != written) std::abort();
    if (possible) game::CheckSaveRecord(back);
  } catch (const game::SaveTextError&) {
    std::abort();  // a record was written that its own reader refuses
  }
  return 0;
}
