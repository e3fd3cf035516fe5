#pragma once
#include <cstdint>
#include <string>

// Which board a record belongs to: a level of the campaign (its index) or
// the daily puzzle of one day (its day number, days since 1970-01-01).
struct BoardKey {
  enum Kind : int32_t { kLevel = 0, kDay = 1 };
  Kind kind = kLevel;
  int64_t number = -1;

  static BoardKey Level(int64_t index) { return {kLevel, index}; }
  static BoardKey Day(int64_t dayNumber) { return {kDay, dayNumber}; }
  bool IsDay() const { return kind == kDay; }
  bool operator==(const BoardKey&) const = default;
  std::string Name() const { return (IsDay() ? "day " : "level ") + std::to_string(number); }
};
