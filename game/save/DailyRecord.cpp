/*
 * Keeps the daily puzzle's wins, streak and begun boards in memory and turns them into one JSON
 * text and back. Win puts a day into the sorted list that Won searches, moves the streak when the
 * day is today's, and works out the payout. FromJson puts back the order the search relies on, and
 * throws at the first malformed value it meets rather than returning a half-read record.
 */
#include "game/save/DailyRecord.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/text/Utf.h"
#include "game/save/ProgressJson.h"

using nlohmann::json;
using nlohmann::ordered_json;

// The lengths are matched exactly, not as thresholds: a streak of 8 adds nothing. A streak that
// broke and restarted at 1 can reach the same rewards again.
int32_t DailyRecord::StreakReward(int32_t streak) {
  switch (streak) {
    case 3: return 50;
    case 7: return 150;
    case 30: return 500;
    default: return 0;
  }
}

// The binary search holds only while won_ is sorted, which Win and FromJson both see to.
bool DailyRecord::Won(int64_t day) const { return std::binary_search(won_.begin(), won_.end(), day); }

// A missed day does not reset streak_; it is judged here on reading. With streakDay_ at 100, today
// 101 still shows the streak, and 102 shows 0.
int32_t DailyRecord::StreakOn(int64_t today) const {
  if (streak_ <= 0) return 0;
  // A clock set back shows the streak as it stands rather than breaking it.
  return today - streakDay_ <= 1 ? streak_ : 0;
}

DailyRecord::Payout DailyRecord::Win(int64_t day, int64_t today) {
  Payout out;
  // A repeated win returns with paid false and coins 0, so the caller can add the payout without
  // checking first.
  if (Won(day)) {
    out.streak = StreakOn(today);
    return out;
  }
  // Inserting at the upper bound keeps the list sorted, and the check above keeps it free of
  // repeats.
  won_.insert(std::upper_bound(won_.begin(), won_.end(), day), day);
  out.paid = true;
  out.coins = kDayReward;
  if (day == today) {
    // Suppose the streak is 6 and last counted on day 100. A win on day 101 makes it 7, and coins
    // come to 25 + 150 = 175.
    if (streak_ > 0 && today == streakDay_ + 1) {
      ++streak_;
      streakDay_ = today;
      out.streakDay = true;
    } else if (streak_ <= 0 || today > streakDay_ + 1) {
      // A first win, or one after a gap, starts again at 1 rather than 0, because today itself
      // counts.
      streak_ = 1;
      streakDay_ = today;
      out.streakDay = true;
    }
    // Otherwise the clock is behind the streak's last day: nothing moves.
    if (out.streakDay) {
      best_ = std::max(best_, streak_);
      out.streakReward = StreakReward(streak_);
      out.coins += out.streakReward;
    }
  }
  out.streak = StreakOn(today);
  return out;
}

const DailyRecord::Board* DailyRecord::FindBoard(int64_t day) const {
  auto it = boards_.find(day);
  return it == boards_.end() ? nullptr : &it->second;
}

void DailyRecord::Trim(int64_t today) {
  // Boards are dropped on both sides of today, so those begun under a clock set far ahead go too.
  // A board exactly 62 days away stays.
  std::erase_if(boards_, [today](const auto& entry) { return entry.first < today - 62 || entry.first > today + 62; });
  // Only old wins go. Days ahead of today stay, so a day won under a fast clock is still known as
  // won when it comes.
  std::erase_if(won_, [today](int64_t d) { return d < today - 400; });
}

namespace {

ordered_json Words(const std::vector<std::u16string>& list) {
  ordered_json arr = ordered_json::array();
  for (const auto& w : list) arr.push_back(engine::ToUtf8(w));
  return arr;
}

[[noreturn]] void Bad(const std::string& what) { throw ProgressJsonError("Daily: " + what); }

// A missing member gives the fallback, while one of the wrong kind or outside lo to hi throws.
// Callers that narrow the result to 32 bits rely on the bounds they pass.
int64_t Int(const json& obj, const char* name, int64_t fallback, int64_t lo, int64_t hi) {
  auto it = obj.find(name);
  if (it == obj.end()) return fallback;
  if (!it->is_number_integer()) Bad(std::string(name) + " is not a whole number");
  const int64_t v = it->get<int64_t>();
  if (v < lo || v > hi) Bad(std::string(name) + " is out of range");
  return v;
}

// A missing list reads as empty, so a board may leave out either of its word lists.
std::vector<std::u16string> ReadWords(const json& obj, const char* name) {
  std::vector<std::u16string> out;
  auto it = obj.find(name);
  if (it == obj.end()) return out;
  if (!it->is_array()) Bad(std::string(name) + " is not a list");
  for (const auto& w : *it) {
    if (!w.is_string()) Bad(std::string(name) + " holds a value that is not text");
    out.push_back(engine::FromUtf8(w.get<std::string>()));
  }
  return out;
}

// Day numbers stay within ±10 million days of 1970 (about 27,000 years).
constexpr int64_t kDayLimit = 10'000'000;

}  // namespace

std::string DailyRecord::ToJson() const {
  ordered_json j = ordered_json::object();
  j["won"] = won_;
  j["streak"] = streak_;
  j["streakDay"] = streakDay_;
  j["best"] = best_;
  ordered_json boards = ordered_json::object();
  for (const auto& [day, board] : boards_) {
    ordered_json b = ordered_json::object();
    b["found"] = Words(board.found);
    ordered_json hints = ordered_json::array();
    for (const auto& h : board.hints) hints.push_back({h.row, h.cell, static_cast<int32_t>(h.letter)});
    b["hints"] = std::move(hints);
    b["bonus"] = Words(board.bonus);
    // JSON member names must be text, so the day is written in decimal, and FromJson parses it
    // back.
    boards[std::to_string(day)] = std::move(b);
  }
  j["boards"] = std::move(boards);
  // The replace handler writes a substitute character for malformed UTF-8, where the default one
  // would throw in the middle of a save.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

DailyRecord DailyRecord::FromJson(const std::string& text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    // Parser errors are turned into the record's own error type, so callers have one kind to
    // catch.
    Bad(engine::ShortQuotes(e.what()));
  }
  if (!j.is_object()) Bad("not an object");
  DailyRecord r;
  if (auto it = j.find("won"); it != j.end()) {
    if (!it->is_array()) Bad("won is not a list");
    for (const auto& d : *it) {
      if (!d.is_number_integer()) Bad("won holds a value that is not a day");
      const int64_t day = d.get<int64_t>();
      if (day < -kDayLimit || day > kDayLimit) Bad("won holds a day out of range");
      r.won_.push_back(day);
    }
    // unique drops only neighbouring repeats, so sorting must come first: [5, 3, 5] becomes [3,
    // 5].
    std::sort(r.won_.begin(), r.won_.end());
    r.won_.erase(std::unique(r.won_.begin(), r.won_.end()), r.won_.end());
  }
  r.streak_ = static_cast<int32_t>(Int(j, "streak", 0, 0, std::numeric_limits<int32_t>::max()));
  r.streakDay_ = Int(j, "streakDay", 0, -kDayLimit, kDayLimit);
  r.best_ = static_cast<int32_t>(Int(j, "best", 0, 0, std::numeric_limits<int32_t>::max()));
  if (auto it = j.find("boards"); it != j.end()) {
    if (!it->is_object()) Bad("boards is not an object");
    for (const auto& [name, b] : it->items()) {
      int64_t day = 0;
      const char* end = name.data() + name.size();
      // The number must use up the whole name: "12x" stops early and an empty name does not parse,
      // so both are refused.
      if (const auto [stop, problem] = std::from_chars(name.data(), end, day); problem != std::errc{} || stop != end)
        Bad("a board is not under a day number");
      if (day < -kDayLimit || day > kDayLimit) Bad("a board's day is out of range");
      if (!b.is_object()) Bad("a board is not an object");
      Board board;
      board.found = ReadWords(b, "found");
      board.bonus = ReadWords(b, "bonus");
      if (auto h = b.find("hints"); h != b.end()) {
        if (!h->is_array()) Bad("hints is not a list");
        for (const auto& cell : *h) {
          if (!cell.is_array() || cell.size() != 3 || !cell[0].is_number_integer() || !cell[1].is_number_integer() ||
              !cell[2].is_number_integer())
            Bad("a hint is not [row, cell, letter]");
          const int64_t row = cell[0].get<int64_t>(), at = cell[1].get<int64_t>(), letter = cell[2].get<int64_t>();
          // Letter 0 is refused because it is the empty value of a hint. The upper bound is one
          // UTF-16 unit, so the narrowing below loses nothing.
          if (row < 0 || row > 64 || at < 0 || at > 64 || letter <= 0 || letter > 0xFFFF) Bad("a hint is out of range");
          board.hints.push_back({static_cast<int32_t>(row), static_cast<int32_t>(at), static_cast<char16_t>(letter)});
        }
      }
      r.boards_[day] = std::move(board);
    }
  }
  return r;
}
