/*
 * Turns a scene dump into a scripted session of taps and drags, then judges the record a killed
 * game leaves against what its log says. On the way in, the layout gives screen points and the
 * session text carries them with a clock and its frames. On the way out, a record is boiled down
 * to worth, purchases and money, and the log is replayed from the previous such holding into the
 * list of holdings the game passed through. The audit accepts the stored one if it fits a moment
 * from the last acknowledged save on.
 */
#include "KillLoopPlay.h"

#include <algorithm>
#include <chrono>
#include <regex>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/state/SaveText.h"

namespace kill_loop {
namespace {

std::optional<Point> ScreenOf(const nlohmann::json& node) {
  const auto it = node.find("screen");
  if (it == node.end() || !it->is_object()) return std::nullopt;
  return Point{it->value("x", 0.f), it->value("y", 0.f)};
}

std::optional<game::BigFloat> Amount(const std::string& text) {
  return game::BigFloat::TryParse(text);
}

// Counts a kind of level L as 2^(L-1) level-1 hamsters, so merging two of a level into one of the
// next keeps the sum: two of level 3 are 4 + 4 = 8, one of level 4 is 8. Unknown kinds and levels
// outside 1 to 62 count as 0, which also keeps the shift within a signed 64-bit number.
std::int64_t WorthOf(const std::string& id, const Levels& levels) {
  const auto it = levels.find(id);
  if (it == levels.end() || it->second < 1 || it->second > 62) return 0;
  return std::int64_t{1} << (it->second - 1);
}

}  // namespace

// Gives nothing for text that is not a dump or lacks a place, the buy button, the track or the
// sell spot; the caller then tries again with more frames.
std::optional<Layout> ReadLayout(const std::string& dumpJson, int level) {
  const nlohmann::json dump = nlohmann::json::parse(dumpJson, nullptr, false);
  if (!dump.is_object() || !dump.contains("nodes") || !dump["nodes"].is_array())
    return std::nullopt;
  Layout out;
  out.level = level;
  std::map<int, Point> places;
  std::optional<Point> buy, track, sell;
  static const std::regex place(R"(Game/PlaceGroup/(\d+))");
  for (const auto& node : dump["nodes"]) {
    const std::string path = node.value("path", "");
    const std::optional<Point> at = ScreenOf(node);
    if (!at) continue;
    std::smatch m;
    // The whole path has to match, so nodes below a place are not taken for places.
    if (std::regex_match(path, m, place))
      places[std::stoi(m[1].str())] = *at;
    else if (path == "Game/CanvasMain/Bottom/Buy")
      buy = at;
    else if (path == "Game/HamsterRunGroup")
      track = at;
    else if (path == "Game/SellGroup")
      sell = at;
  }
  if (places.empty() || !buy || !track || !sell) return std::nullopt;
  for (const auto& [index, at] : places) {
    // The map runs in index order, so each index must equal the number already taken: 0, 1, 3
    // stops at 3, when two are in.
    if (index != int(out.places.size())) return std::nullopt;  // a gap: not a whole board
    out.places.push_back(at);
  }
  out.buy = *buy;
  out.track = *track;
  out.sell = *sell;
  return out;
}

std::string MakeSession(std::mt19937_64& rng, std::uint64_t seed, int frames,
                        std::int64_t notBefore, const Layout& layout,
                        const std::map<int, std::string>& board) {
  // The later of real time and the end of the medium's last session, so the clock never steps back
  // between launches.
  const auto now = std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count(),
                                          notBefore);
  std::vector<std::vector<std::string>> at(static_cast<std::size_t>(frames));
  // Lines for one frame keep the order they were put in; those outside the session are dropped.
  const auto put = [&](int f, std::string line) {
    if (f >= 0 && f < frames) at[std::size_t(f)].push_back(std::move(line));
  };
  // Leaving and coming back.
  std::uniform_int_distribution<int> gap(3, 25);
  // The bound leaves room for the resume, and the next pause comes at least four frames after this
  // one, so each pause is closed before another opens.
  for (int f = gap(rng); f + 1 < frames; f += 1 + gap(rng)) {
    put(f, "app pause");
    put(f + 1, "app resume");
  }
  // Playing, between: one action at a time, as one finger does.
  const auto pointer = [](const char* action, Point p) {
    return fmt::format("pointer {} 0 {:.1f} {:.1f}", action, p.x, p.y);
  };
  const auto tap = [&](int f, Point p) {
    put(f, pointer("down", p));
    put(f + 1, pointer("up", p));
    return 2;
  };
  // Takes ten frames: down on f, eight even moves on f + 1 to f + 8, the last one reaching b, and
  // up on f + 9. From x 100 to 180 the moves are at 110, 120 and so on. The count returned tells
  // the loop below when the pointer is free again.
  const auto drag = [&](int f, Point a, Point b) {
    constexpr int kSteps = 8;
    put(f, pointer("down", a));
    for (int i = 1; i <= kSteps; ++i) {
      const float t = float(i) / kSteps;
      put(f + i, pointer("move", {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
    }
    put(f + kSteps + 1, pointer("up", b));
    return kSteps + 2;
  };
  // Pairs of one kind on the board at the start: the drags most likely to merge.
  std::vector<std::pair<int, int>> twins;
  // Each pair is kept both ways round; one kind on places 0, 1 and 4 gives six entries.
  for (const auto& [a, kindA] : board)
    for (const auto& [b, kindB] : board)
      if (a != b && kindA == kindB && a < int(layout.places.size()) &&
          b < int(layout.places.size()))
        twins.emplace_back(a, b);
  const int n = int(layout.places.size());
  std::uniform_int_distribution<int> anyPlace(0, n - 1), pause(4, 20), roll(0, 99);
  // The longest action, a drag, fits before the end: of 600 frames the last start is 587, with its
  // release on 596, so no session ends with the pointer down.
  for (int f = 5; f < frames - 12;) {
    const int r = roll(rng);
    const Point from = layout.places[std::size_t(anyPlace(rng))];
    int took = 0;
    if (r < 30) {
      took = tap(f, layout.buy);
    } else if (r < 60) {
      Point a = from, b = layout.places[std::size_t(anyPlace(rng))];
      // The pairs describe the board at the start, so later in the session one may be gone and the
      // drag is then like any other.
      if (!twins.empty() && roll(rng) < 70) {
        const auto& pair = twins[std::size_t(roll(rng)) % twins.size()];
        a = layout.places[std::size_t(pair.first)];
        b = layout.places[std::size_t(pair.second)];
      }
      took = drag(f, a, b);
    } else if (r < 72) {
      took = drag(f, from, layout.track);
    } else if (r < 85) {
      took = tap(f, from);  // opens a box, calls a runner back
    } else if (r < 93) {
      put(f, "app back");  // closes what a tap opened (the board-full notice)
      took = 1;
    } else {
      took = drag(f, from, layout.sell);
    }
    f += took + pause(rng);
  }
  std::ostringstream out;
  // The window must be the size the scene was dumped at, since the points are its screen
  // positions.
  out << "hamster-laps-replay 1\nseed " << seed << "\nwindow 540x960\nclock " << now << " 60\n";
  // Quiet frames are written too: the caller works out where the clock ends from the number of
  // frames.
  for (int f = 0; f < frames; ++f) {
    out << "frame " << kFrameMicros << "\n";
    for (const std::string& line : at[std::size_t(f)]) out << line << "\n";
  }
  out << "end\n";
  return out.str();
}

std::int64_t SessionStart(const std::string& session) {
  // The seven characters skipped are the line break, the word and its space; the number ends at
  // the next space.
  const auto at = session.find("\nclock ");
  return at == std::string::npos ? 0 : std::stoll(session.substr(at + 7));
}

Levels ReadLevels(const std::string& hamsterTableJson) {
  Levels out;
  const nlohmann::json table = nlohmann::json::parse(hamsterTableJson, nullptr, false);
  if (!table.is_object()) return out;
  for (const auto& [id, row] : table.items())
    if (row.is_object() && row.contains("Level") && row["Level"].is_number_integer())
      out[id] = row["Level"].get<int>();
  return out;
}

Holding HoldingOf(const game::PlayerData& record, const Levels& levels) {
  Holding out;
  const game::SceneData* stage = record.SceneDatas.Find(1);
  if (!stage) return out;
  // A hamster still in its box counts as well, as the log's box line adds its worth when the box
  // lands.
  for (const auto& [index, place] : stage->PlaceState)
    if (place.HamsterID) out.worth += WorthOf(*place.HamsterID, levels);
  for (const auto& [id, buys] : stage->HamsterBuyStates) out.purchases += buys.MoneyTimes;
  out.money = stage->Money;
  return out;
}

std::optional<Ack> AckOf(const std::string& line) {
  static const std::regex saved(
      R"(Saved \S+ and \S+ \(\d+ bytes, closed (\S+), level (-?\d+), money ([0-9.\-]+)\))");
  std::smatch m;
  if (!std::regex_search(line, m, saved)) return std::nullopt;
  const auto closed = game::ParseSaveTime(m[1].str(), 0);
  const auto money = Amount(m[3].str());
  if (!closed || !money) return std::nullopt;
  return Ack{*closed, std::stoi(m[2].str()), *money};
}

// Entry 0 of `after` is the start and entry i the holding after i events. Money is a floor,
// because laps earn without a log line.
Books ReadBooks(const std::string& log, const Holding& start, const Levels& levels) {
  static const std::regex bought(R"(Bought (\S+) for (-?[0-9.]+))");
  static const std::regex sold(R"(Sold (\S+) for (-?[0-9.]+))");
  static const std::regex box(R"(A box of (\S+) on place -?\d+)");
  static const std::regex level(R"(Level \d+ reached: reward (-?[0-9.]+))");
  static const std::regex upgraded(R"(Upgraded (\S+) on place -?\d+ to \S+)");
  Books books;
  books.after.push_back(start);
  // What an upgrade takes off the board leaves in the save that holds the box of the next kind,
  // logged next: the two lines are one event, and no record holds the one without the other.
  std::int64_t leaving = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (const std::optional<Ack> ack = AckOf(line)) {
      // Points at the holding the save was acknowledged with; earlier ones are no longer
      // acceptable in the store.
      books.beforeLastAck = books.after.size() - 1;
      Holding& now = books.after.back();
      // Start at 1000 and buy for 100, and the floor is 900. An acknowledged 950 is fine (laps
      // earned 50) and lifts the floor to 950; an acknowledged 880 is a problem, of which the
      // first is kept.
      if (ack->money < now.money && books.problem.empty())
        books.problem = fmt::format(
            "a save acknowledged with money {} holds less than the {} the purchases, sales and "
            "rewards logged before it leave",
            ack->money.ToString(), now.money.ToString());
      now.money = std::max(now.money, ack->money);
      continue;
    }
    Holding next = books.after.back();
    if (std::regex_search(line, m, upgraded)) {
      leaving = WorthOf(m[1].str(), levels);
      continue;
    }
    if (std::regex_search(line, m, bought)) {
      next.worth += WorthOf(m[1].str(), levels);
      next.purchases += 1;
      next.money = next.money - Amount(m[2].str()).value_or(game::BigFloat(0));
    } else if (std::regex_search(line, m, sold)) {
      next.worth -= WorthOf(m[1].str(), levels);
      next.money = next.money + Amount(m[2].str()).value_or(game::BigFloat(0));
    } else if (std::regex_search(line, m, box)) {
      // An upgrade from level 1 to level 2 adds 2 - 1 = 1 here. Clearing the amount lets the next
      // ordinary box count in full.
      next.worth += WorthOf(m[1].str(), levels) - std::exchange(leaving, 0);
    } else if (std::regex_search(line, m, level)) {
      next.money = next.money + Amount(m[1].str()).value_or(game::BigFloat(0));
    } else {
      continue;
    }
    books.after.push_back(next);
    ++books.events;
  }
  return books;
}

// Worth and purchases must both match the same moment exactly, while money may be higher. If the
// last save was acknowledged at worth 7 with 3 purchases and a level-1 purchase was logged after
// it, 7 with 3 and 8 with 4 both pass, but 8 with 3 does not.
std::string Audit(const Holding& stored, const Books& books) {
  if (!books.problem.empty()) return books.problem;
  for (std::size_t i = books.beforeLastAck; i < books.after.size(); ++i) {
    const Holding& h = books.after[i];
    if (stored.worth == h.worth && stored.purchases == h.purchases && !(stored.money < h.money))
      return "";
  }
  std::string allowed;
  for (std::size_t i = books.beforeLastAck; i < books.after.size(); ++i)
    allowed += fmt::format("{}worth {}, {} purchases, money at least {}",
                           allowed.empty() ? "" : "; ", books.after[i].worth,
                           books.after[i].purchases, books.after[i].money.ToString());
  return fmt::format(
      "the stored board is worth {} level-1 hamsters with {} purchases and money {}, which no "
      "moment since the last acknowledged save allows (after {} logged events: {})",
      stored.worth, stored.purchases, stored.money.ToString(), books.events, allowed);
}

// Used both for the saved file and for the caller's first idea of what it holds; the times differ,
// but no holding depends on them.
game::PlayerData StartRecord(engine::DateTime now) {
  game::PlayerData data(now);
  data.FeatureTip = game::eFeatureTip(495);  // every lesson done: the board plays freely
  game::SceneData stage(now);
  stage.Money = game::BigFloat(1000000);
  stage.Level = 3;
  // Three of one kind and two of another give the first session pairs to drag together.
  const char* kinds[] = {"Hamster1_1", "Hamster1_1", "Hamster1_2", "Hamster1_2", "Hamster1_1"};
  for (int i = 0; i < 5; ++i) {
    game::PlaceSaveState place;
    place.HamsterID = kinds[i];
    stage.PlaceState.Set(i, place);
  }
  stage.HamsterHave = {"Hamster1_1", "Hamster1_2"};
  stage.MaxHamster = "Hamster1_2";
  data.SceneDatas.Set(1, std::move(stage));
  return data;
}

}  // namespace kill_loop
