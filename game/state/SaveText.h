#pragma once

#include <cstddef>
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

// The longest kind id or version text kept (the game's are a dozen bytes): a longer one is junk
// that would be written back at every save, so it is dropped with a warning instead.
inline constexpr std::size_t kMaxSavedIdBytes = 256;
// The longest member of a record kept without being known, as JSON text: many times what any
// record of the game holds.
inline constexpr std::size_t kMaxUnknownMemberBytes = 64 * 1024;

// The record as one compact JSON text: members named as the fields and in their order, every
// field written, then the unknown members kept from reading; absent strings as null; enumerations
// as integers; dictionaries as objects with the keys as text in insertion order; vectors as
// {"x","y"(,"z")} with floats in their shortest round-trip form (always with a point or an
// exponent); times as local ISO 8601 with the offset.
std::string WriteSaveText(const PlayerData& data);

// Reads a save text, each member on its own. Members are matched by name; missing ones keep a
// new record's values (made at `now`), and so do records, lists, dictionaries, vectors and times
// that are null. A value that cannot be used (of the wrong type, out of range, longer than the
// game writes) keeps the new record's value too, with one warning naming it; a vector with such
// a coordinate is a new record's whole. Unknown members (and dictionary entries whose key is no
// place number) are kept and written back; bits of a bit set are all kept. Times with an offset
// are converted to the offset of `now`, the device's local time. `putRight`, when given, gets the
// number of values put right. Throws SaveTextError only for text that leaves no record to play
// on: no JSON object (empty text too), stages that are no dictionary or a stage that is no
// record or whose key is no number, and money (Money, MoneyPer) that is no amount.
PlayerData ReadSaveText(std::string_view text, engine::DateTime now, int* putRight = nullptr);

// "2026-12-22T21:05:09.1234567+01:00": the fraction only when there is one, trailing zeros
// removed.
std::string FormatSaveTime(engine::DateTime t);
// The instant of such a text, at the given local offset; a text without offset is local time
// already, "Z" is universal time. Null when the text is not such a time.
std::optional<engine::DateTime> ParseSaveTime(std::string_view text, int localOffsetMinutes);

}  // namespace game
