#pragma once
// What each build's calendar library supplies: ICU natively
// (PersianCalendar.cpp), the browser's Intl in the browser build
// (web/PersianCalendarWeb.cpp). The public functions check their arguments
// and the supported range before calling these.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::calendar_detail {

struct Fields {
  int year = 0, month = 0, day = 0;
  bool operator==(const Fields&) const = default;
};

// The Persian year, month and day of a day number.
Fields PersianFields(int64_t dayNumber);

// The day number of a Persian date, nullopt when the calendar has no such
// date. month is 1..12 and day 1..31 here.
std::optional<int64_t> PersianDay(int year, int month, int day);

enum class Text {
  DayMonth,      // "۴ دی"
  DayMonthYear,  // "۴ دی ۱۴۰۵"
  Month,         // "دی"
  Weekday,       // "جمعه"
  WeekdayNarrow  // "ج"
};
std::u16string Format(int64_t dayNumber, Text what);

// Finds a Persian date's day number by asking `fields` about the days around
// the year's Nowruz, for a calendar library that converts only one way (the
// browser's Intl). The months' lengths are the calendar's fixed shape (six of
// 31 days, five of 30, Esfand 29 or 30); the answer is checked with `fields`
// itself, so a date the calendar does not have gives nullopt.
std::optional<int64_t> SearchPersianDay(int year, int month, int day,
                                        const std::function<Fields(int64_t)>& fields);

}  // namespace engine::calendar_detail
