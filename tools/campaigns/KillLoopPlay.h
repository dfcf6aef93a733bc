// What the kill loop's sessions play and how their progress is accounted: the screen positions
// a player taps (read from a scene dump of the game itself), the generated sessions that buy,
// merge, send hamsters running, open boxes and sell, and the books that say what a stored record
// may hold after the events the game logged.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/core/BigFloat.h"
#include "game/state/PlayerData.h"

namespace kill_loop {

struct Point {
  float x = 0, y = 0;
};

// Where the controls are on a 540x960 screen at one level of the board.
struct Layout {
  int level = 0;
  std::vector<Point> places;  // by index
  Point buy, track, sell;
};

// The layout from the JSON of `--dump-scene`; nothing when the board or a control is missing.
std::optional<Layout> ReadLayout(const std::string& dumpJson, int level);

inline constexpr std::int64_t kFrameMicros = 16'667;

// A session of `frames` frames, on a clock that starts at the real time but not before
// `notBefore` (UTC microseconds), with the player leaving and coming back at random frames
// (every pause saves) and, between, playing: taps on the buy button and the board, drags from
// place to place, onto the track and onto the sell bin, and the back key for what opens.
// `board` is what the places held at the start (place -> kind), for drags that merge.
std::string MakeSession(std::mt19937_64& rng, std::uint64_t seed, int frames,
                        std::int64_t notBefore, const Layout& layout,
                        const std::map<int, std::string>& board);
// The clock start a session was made with.
std::int64_t SessionStart(const std::string& session);

// A save the game acknowledged in its log: "Saved GameSave2 and GameSave1 (417 bytes, closed T,
// level L, money M)". Nothing for any other line, or a save that reached one slot only.
struct Ack {
  engine::DateTime closed;
  int level = 0;
  game::BigFloat money;
};
std::optional<Ack> AckOf(const std::string& line);

// The kinds' levels, from the hamster table.
using Levels = std::map<std::string, int>;
Levels ReadLevels(const std::string& hamsterTableJson);

// What a record holds, as the books count it: the board's worth in level-1 hamsters (a merge
// keeps it, a box counts as the hamster in it), the purchases made, the money.
struct Holding {
  std::int64_t worth = 0;
  std::int64_t purchases = 0;
  game::BigFloat money;
};
Holding HoldingOf(const game::PlayerData& record, const Levels& levels);

// The log of one run as the books read it: after each event, what a stored record may hold at
// least (money: laps only add to it) and exactly (worth, purchases); and how many events came
// before the last acknowledged save. An acknowledged save names its money, which is then the
// least the moment holds: from there on the money can fall by the prices of what is bought
// after it, and by nothing else.
struct Books {
  std::vector<Holding> after;  // [0] the start, then one per event
  std::size_t beforeLastAck = 0;
  int events = 0;
  std::string problem;  // an acknowledged save holding less money than the books leave
};
Books ReadBooks(const std::string& log, const Holding& start, const Levels& levels);

// Empty when the record is one the books allow: some moment at or after the last acknowledged
// save whose worth and purchases it holds exactly and whose money it holds at least.
std::string Audit(const Holding& stored, const Books& books);

// The record a job starts from: every lesson done, a few hamsters to merge, money to spend.
game::PlayerData StartRecord(engine::DateTime now);

}  // namespace kill_loop
