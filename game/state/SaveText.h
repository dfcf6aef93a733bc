#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "game/state/PlayerData.h"

namespace game {

// A save text that cannot be read as a record; the message says where and why.
struct SaveTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The record as one compact JSON text: members named as the fields and in their order, every
// field written; absent strings as null; enumerations as integers; dictionaries as objects with
// the keys as text in insertion order; vectors as {"x","y"(,"z")} with floats in their shortest
// round-trip form (always with a point or an exponent); times as local ISO 8601 with the offset.
std::string WriteSaveText(const PlayerData& data);

// Reads a save text. Members are matched by name, unknown ones ignored, missing ones keep a new
// record's values (made at `now`), and so do records, lists, dictionaries, vectors and times
// that are null; a null string is absent (or ""), a null number or flag is refused. Times with
// an offset are converted to the offset of `now`, the device's local time. Throws SaveTextError
// for text that is no record (empty text too).
PlayerData ReadSaveText(std::string_view text, engine::DateTime now);

// "2026-12-22T21:05:09.1234567+01:00": the fraction only when there is one, trailing zeros
// removed.
std::string FormatSaveTime(engine::DateTime t);
// The instant of such a text, at the given local offset; a text without offset is local time
// already, "Z" is universal time. Null when the text is not such a time.
std::optional<engine::DateTime> ParseSaveTime(std::string_view text, int localOffsetMinutes);

}  // namespace game
