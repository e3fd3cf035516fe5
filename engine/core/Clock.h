#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace engine {

// Local calendar time as the game reads it (date, time of day, day of year).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int dayOfYear = 1;                    // 1..366
  int dayOfWeek = 4;                    // 0 = Sunday
  bool operator==(const LocalDateTime&) const = default;
  std::string ToIso() const;            // "YYYY-MM-DDTHH:MM:SS"
  LocalDateTime AddDays(int days) const;
  LocalDateTime AddSeconds(long long seconds) const;
};

// The local clock. Real time unless a test or the automation driver sets it;
// a set clock advances with game time (Clock::Advance) so timed behaviour
// stays deterministic.
class Clock {
 public:
  static LocalDateTime Now();
  static void Set(const LocalDateTime& t);
  static void Advance(double seconds);  // only moves a set clock
  static void UseRealTime();
  static bool IsSet();
  // Parses "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS"
  // (a space may replace the T); nullopt when malformed or out of range.
  static std::optional<LocalDateTime> ParseIso(const std::string& text);
};

}  // namespace engine
