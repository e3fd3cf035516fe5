#pragma once
// The Persian (Solar Hijri) calendar the daily puzzle and its streak count
// by. The conversion, the leap years and every name come from a real
// calendar library (ICU natively, the browser's Intl in the browser build),
// not from conversion arithmetic or a table of names typed here.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

// A day of the local calendar, counted from 1970-01-01 (day 0) on the
// Gregorian civil calendar; streaks count by it. Throws std::invalid_argument
// naming the date when there is no such Gregorian date (month 13, 2025-02-29).
int64_t DayNumber(int year, int month, int day);
int64_t DayNumber(const LocalDateTime& t);  // its date part

struct PersianDate {
  int year = 0, month = 0, day = 0;  // month 1..12 (1 = فروردین), day 1..31
  int weekday = 0;                   // 0 = Saturday (شنبه) .. 6 = Friday (جمعه)
  bool operator==(const PersianDate&) const = default;
};

// Every function that takes a day number or a Persian year accepts the
// Persian years 1 to 1500 (Gregorian 622-03-21 to 2122-03-20) and throws
// std::out_of_range naming the value outside them: the browsers' newer
// calendar data places some leap years differently from 1502 on, and a
// player must see the same day on every build.
class PersianCalendar {
 public:
  static constexpr int kFirstYear = 1;
  static constexpr int kLastYear = 1500;
  static constexpr int64_t kFirstDay = -492268;  // 1 Farvardin 1 = 622-03-21
  static constexpr int64_t kLastDay = 55595;     // 29 Esfand 1500 = 2122-03-20

  static PersianDate Of(int64_t dayNumber);
  // The day number of a Persian date; nullopt when there is no such date
  // (month 13, day 31 of month 7..12, day 30 of Esfand in a common year).
  static std::optional<int64_t> DayNumberOf(int year, int month, int day);
  static int DaysInMonth(int year, int month);  // 29..31; a month outside 1..12 throws
  // Names in logical order UTF-16, as the calendar library writes them.
  static std::u16string MonthName(int month);          // u"دی" for 10
  static std::u16string WeekdayName(int weekday);      // u"شنبه" .. u"جمعه"
  static std::u16string WeekdayInitial(int weekday);   // u"ش" u"ی" u"د" u"س" u"چ" u"پ" u"ج"
  static std::u16string DayAndMonth(int64_t dayNumber);  // u"۴ دی" (Persian digits)
  static std::u16string FullDate(int64_t dayNumber);     // u"۴ دی ۱۴۰۵"
  static std::u16string Digits(int64_t n);               // u"۱۴۰۵"
};

}  // namespace engine
