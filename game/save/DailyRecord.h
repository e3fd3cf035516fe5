#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The daily puzzle's record: the days won, the streak, and the boards of
// days begun. Days are day numbers (days since 1970-01-01 on the local
// calendar), never days of a year, so a streak holds across the new year
// and Nowruz. Stored as one JSON text under "Daily".
//
// A clock set back or forward never pays a day twice (a day is paid once,
// ever) and never breaks the record: a win on a day before the streak's
// last day leaves the streak as it is.
class DailyRecord {
 public:
  static constexpr const char* kKey = "Daily";
  // What a day's win pays, and the streak rewards.
  static constexpr int32_t kDayReward = 25;
  static int32_t StreakReward(int32_t streak);  // 3 → 50, 7 → 150, 30 → 500, else 0

  struct Board {
    std::vector<std::u16string> found;  // board words found, bare
    struct Hint {
      int32_t row = 0, cell = 0;
      char16_t letter = 0;
    };
    std::vector<Hint> hints;
    std::vector<std::u16string> bonus;  // bonus words found, bare
  };
  struct Payout {
    bool paid = false;       // false: the day was won before
    int32_t coins = 0;       // the day's reward with the streak's
    int32_t streakReward = 0;
    int32_t streak = 0;      // the streak after the win
    bool streakDay = false;  // the win counted for the streak
  };

  bool Won(int64_t day) const;
  // Days won in a row up to `today` or yesterday; 0 once a day was missed.
  int32_t StreakOn(int64_t today) const;
  int32_t Best() const { return best_; }
  // The win of `day`, played on `today`. Only today's own board counts for
  // the streak; a past day pays its reward once and no streak.
  Payout Win(int64_t day, int64_t today);

  Board& BoardOf(int64_t day) { return boards_[day]; }
  const Board* FindBoard(int64_t day) const;

  // Keeps the record bounded: the boards of the last 62 days and the won
  // days of the last 400.
  void Trim(int64_t today);

  std::string ToJson() const;
  // Throws ProgressJsonError on a text that is not such a record.
  static DailyRecord FromJson(const std::string& text);

 private:
  std::vector<int64_t> won_;  // sorted, no repeats
  int32_t streak_ = 0;
  int64_t streakDay_ = 0;  // the last day the streak counted (valid when streak_ > 0)
  int32_t best_ = 0;
  std::map<int64_t, Board> boards_;
};
