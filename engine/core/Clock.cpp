/*
 * Turns calendar fields into a count of seconds and back, and answers what time it is. Date
 * arithmetic goes through a day number counted from 1970-01-01, with each day 86400 seconds long,
 * so time zones and clock changes stay out of it. One shared value, g_setEpoch, decides where Now
 * gets its time: empty means the system's local time, otherwise the stored seconds, which Advance
 * moves on.
 */
#include "engine/core/Clock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace engine {
namespace {
std::optional<double> g_setEpoch;  // seconds since the epoch, in "local" terms
double g_fraction = 0;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}

// Days from 1970-01-01 to y-m-d (proleptic Gregorian), no time zones involved.
long long DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so a leap day comes last and one formula covers the month
  // lengths. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 gives 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

LocalDateTime FromEpochSeconds(long long s) {
  // Rounds down before 1970 too, so that rem stays in 0..86399: s = -1 gives day -1 and rem 86399,
  // which is 23:59:59.
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rem = s - days * 86400;
  LocalDateTime t;
  // civil_from_days
  long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days so that a year counts 365; for the last day of an era, 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  t.year = static_cast<int>(y + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
  // days % 7 can be as low as -6; adding 11 keeps the sum positive and puts day 0 at 4 and day -1
  // at 3.
  t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

long long ToEpochSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}
}  // namespace

std::string LocalDateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

LocalDateTime LocalDateTime::AddDays(int days) const { return AddSeconds(days * 86400LL); }
LocalDateTime LocalDateTime::AddSeconds(long long seconds) const {
  return FromEpochSeconds(ToEpochSeconds(*this) + seconds);
}

LocalDateTime Clock::Now() {
  // The fraction stays in g_setEpoch, so frames shorter than a second add up across Advance calls.
  if (g_setEpoch) return FromEpochSeconds(static_cast<long long>(std::floor(*g_setEpoch)));
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.dayOfYear = local.tm_yday + 1;
  t.dayOfWeek = local.tm_wday;
  return t;
}

// The dayOfYear and dayOfWeek of t are ignored; Now works them out again.
void Clock::Set(const LocalDateTime& t) {
  g_setEpoch = static_cast<double>(ToEpochSeconds(t));
  g_fraction = 0;
}
void Clock::Advance(double seconds) {
  if (g_setEpoch) *g_setEpoch += seconds;
}
void Clock::UseRealTime() { g_setEpoch.reset(); }
bool Clock::IsSet() { return g_setEpoch.has_value(); }

std::optional<LocalDateTime> Clock::ParseIso(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  size_t pos = 0;
  // One to `most` digits (a minus sign may lead them) at pos, then past them.
  auto number = [&](size_t most, int& out) {
    const std::string_view field = std::string_view(text).substr(pos, most);
    const auto [stop, problem] = std::from_chars(field.data(), field.data() + field.size(), out);
    if (problem != std::errc{}) return false;
    pos += static_cast<size_t>(stop - field.data());
    return true;
  };
  auto literal = [&](char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
  };
  if (!number(4, y) || !literal('-') || !number(2, mo) || !literal('-') || !number(2, d)) return std::nullopt;
  if (pos < text.size()) {
    if (!literal('T') && !literal(' ')) return std::nullopt;
    if (!number(2, h) || !literal(':') || !number(2, mi)) return std::nullopt;
    if (pos < text.size() && (!literal(':') || !number(2, s))) return std::nullopt;
    if (pos != text.size()) return std::nullopt;
  }
  // The month is tested first because DaysInMonth uses it as an array index.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 ||
      h < 0 || mi < 0 || s < 0)
    return std::nullopt;
  return FromEpochSeconds(DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

}  // namespace engine
