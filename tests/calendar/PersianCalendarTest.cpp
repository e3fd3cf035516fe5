/*
 * Checks the conversion between Gregorian dates, a running day number and Persian dates, together
 * with the Persian texts made from them. DayNumber turns a Gregorian date into days since
 * 1970-01-01, PersianCalendar::Of turns that number into a Persian date, and DayNumberOf leads
 * back, so several checks go round this loop. Fixed rows anchor the values, and long runs over
 * consecutive days check the steps between them. The rest pins down how bad input is refused: an
 * empty result, invalid_argument or out_of_range.
 */
#include "engine/calendar/PersianCalendar.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/calendar/CalendarBackend.h"
#include "engine/core/Clock.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

std::string U8(const std::u16string& s) { return ToUtf8(s); }

// One day in each of its forms. The fourth number of persian is the weekday, counted from 0 for
// شنبه (Saturday) to 6 for جمعه (Friday), so {1405, 10, 4, 6} is a Friday.
struct Row {
  int gy, gm, gd;
  int64_t dayNumber;
  PersianDate persian;
  const char* full;
  const char* dayAndMonth;
  const char* weekday;
};

// Persian dates as the calendar's published tables give them (Nowruz of
// several years, the last day of a leap and of a common Esfand, the end of
// the 31-day months, both ends of the supported range).
const Row kRows[] = {
    {2026, 12, 25, 20812, {1405, 10, 4, 6}, "۴ دی ۱۴۰۵", "۴ دی", "جمعه"},
    {2025, 3, 21, 20168, {1404, 1, 1, 6}, "۱ فروردین ۱۴۰۴", "۱ فروردین", "جمعه"},
    {2026, 3, 21, 20533, {1405, 1, 1, 0}, "۱ فروردین ۱۴۰۵", "۱ فروردین", "شنبه"},
    {2027, 3, 21, 20898, {1406, 1, 1, 1}, "۱ فروردین ۱۴۰۶", "۱ فروردین", "یکشنبه"},
    {2028, 3, 20, 21263, {1407, 1, 1, 2}, "۱ فروردین ۱۴۰۷", "۱ فروردین", "دوشنبه"},
    {2024, 3, 20, 19802, {1403, 1, 1, 4}, "۱ فروردین ۱۴۰۳", "۱ فروردین", "چهارشنبه"},
    {2025, 3, 20, 20167, {1403, 12, 30, 5}, "۳۰ اسفند ۱۴۰۳", "۳۰ اسفند", "پنجشنبه"},
    {2026, 3, 20, 20532, {1404, 12, 29, 6}, "۲۹ اسفند ۱۴۰۴", "۲۹ اسفند", "جمعه"},
    {2028, 3, 19, 21262, {1406, 12, 29, 1}, "۲۹ اسفند ۱۴۰۶", "۲۹ اسفند", "یکشنبه"},
    {2026, 9, 22, 20718, {1405, 6, 31, 3}, "۳۱ شهریور ۱۴۰۵", "۳۱ شهریور", "سه‌شنبه"},
    {2026, 9, 23, 20719, {1405, 7, 1, 4}, "۱ مهر ۱۴۰۵", "۱ مهر", "چهارشنبه"},
    {2027, 12, 31, 21183, {1406, 10, 10, 6}, "۱۰ دی ۱۴۰۶", "۱۰ دی", "جمعه"},
    {2028, 1, 1, 21184, {1406, 10, 11, 0}, "۱۱ دی ۱۴۰۶", "۱۱ دی", "شنبه"},
    {1970, 1, 1, 0, {1348, 10, 11, 5}, "۱۱ دی ۱۳۴۸", "۱۱ دی", "پنجشنبه"},
    {1979, 2, 11, 3328, {1357, 11, 22, 1}, "۲۲ بهمن ۱۳۵۷", "۲۲ بهمن", "یکشنبه"},
    {2000, 2, 29, 11016, {1378, 12, 10, 3}, "۱۰ اسفند ۱۳۷۸", "۱۰ اسفند", "سه‌شنبه"},
    {622, 3, 21, -492268, {1, 1, 1, 5}, "۱ فروردین ۱", "۱ فروردین", "پنجشنبه"},
    {2122, 3, 20, 55595, {1500, 12, 29, 6}, "۲۹ اسفند ۱۵۰۰", "۲۹ اسفند", "جمعه"},
};

TEST(PersianCalendar, GregorianDatesGiveTheirPersianDateAndText) {
  for (const Row& row : kRows) {
    const std::string where = std::to_string(row.gy) + "-" + std::to_string(row.gm) + "-" +
                              std::to_string(row.gd);
    const int64_t day = DayNumber(row.gy, row.gm, row.gd);
    EXPECT_EQ(day, row.dayNumber) << where;
    const PersianDate p = PersianCalendar::Of(day);
    EXPECT_EQ(p.year, row.persian.year) << where;
    EXPECT_EQ(p.month, row.persian.month) << where;
    EXPECT_EQ(p.day, row.persian.day) << where;
    EXPECT_EQ(p.weekday, row.persian.weekday) << where;
    EXPECT_EQ(U8(PersianCalendar::FullDate(day)), row.full) << where;
    EXPECT_EQ(U8(PersianCalendar::DayAndMonth(day)), row.dayAndMonth) << where;
    EXPECT_EQ(U8(PersianCalendar::WeekdayName(p.weekday)), row.weekday) << where;
    EXPECT_EQ(PersianCalendar::DayNumberOf(p.year, p.month, p.day), day) << where;
  }
}

TEST(PersianCalendar, TheDayCountRunsOnAcrossYearEndsLeapDaysAndNowruz) {
  EXPECT_EQ(DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(DayNumber(1969, 12, 31), -1);
  EXPECT_EQ(DayNumber(2028, 1, 1) - DayNumber(2027, 12, 31), 1);
  EXPECT_EQ(DayNumber(2028, 3, 1) - DayNumber(2028, 2, 29), 1);
  EXPECT_EQ(DayNumber(2100, 3, 1) - DayNumber(2100, 2, 28), 1);  // 2100 has no leap day
  EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);  // 2000 has one
  EXPECT_EQ(DayNumber(2025, 3, 21) - DayNumber(2025, 3, 20), 1);

  // The engine's clock steps days on its own arithmetic: the count follows
  // it for every day of many years, and a time of day does not move it.
  LocalDateTime t;
  t.year = 1999;
  t.month = 12;
  t.day = 30;
  // At 23:59 a count that rounded the time would land on the next day. Start and the later values
  // would shift alike, but the comparison with the date-only overload would show it.
  t.hour = 23;
  t.minute = 59;
  const int64_t start = DayNumber(t);
  // 12000 steps run from the end of 1999 into November 2032, over nine Gregorian leap days, those
  // of 2000 and 2032 among them.
  for (int k = 0; k < 12000; ++k) {
    const LocalDateTime later = t.AddDays(k);
    ASSERT_EQ(DayNumber(later), start + k) << later.ToIso();
    ASSERT_EQ(DayNumber(later.year, later.month, later.day), start + k) << later.ToIso();
  }
}

TEST(PersianCalendar, ANonexistentGregorianDateIsRefusedByName) {
  struct Bad {
    int y, m, d;
    const char* named;
  };
  // The message names the whole date when just the day is wrong, and the month alone when no such
  // month exists.
  for (const Bad& bad : {Bad{2025, 2, 29, "2025-02-29"}, Bad{2026, 4, 31, "2026-04-31"},
                         Bad{2026, 1, 0, "2026-01-00"}, Bad{2026, 13, 1, "month 13"},
                         Bad{2026, 0, 1, "month 0"}}) {
    try {
      DayNumber(bad.y, bad.m, bad.d);
      ADD_FAILURE() << bad.named << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad.named), std::string::npos) << e.what();
    }
  }
  // The leap-year twin of the first refused date must pass, or the check would be refusing 29
  // February in general.
  EXPECT_NO_THROW(DayNumber(2024, 2, 29));
}

// Every day of a long span converts back to itself, and consecutive days are
// consecutive Persian dates: the next day of the month, or day 1 of the next
// month after the month's last day, of the next year after Esfand.
TEST(PersianCalendar, EveryDayRoundTripsAndDaysFollowEachOther) {
  // The span is nearly 26,000 days long, so the checks are ASSERTs: one mismatch ends the loop
  // instead of being reported again and again.
  const int64_t from = DayNumber(1990, 1, 1), to = DayNumber(2060, 12, 31);
  PersianDate before = PersianCalendar::Of(from - 1);
  for (int64_t day = from; day <= to; ++day) {
    const PersianDate p = PersianCalendar::Of(day);
    ASSERT_EQ(PersianCalendar::DayNumberOf(p.year, p.month, p.day), day) << day;
    // Weekdays wrap: after 6, Friday, comes 0, Saturday.
    ASSERT_EQ(p.weekday, (before.weekday + 1) % 7) << day;
    // For example 1404/1/1 follows 1403/12/30: DaysInMonth(1403, 12) is 30, month 12 wraps to 1,
    // and the year goes up by one.
    if (p.day == 1) {
      ASSERT_EQ(before.day, PersianCalendar::DaysInMonth(before.year, before.month)) << day;
      ASSERT_EQ(p.month, before.month == 12 ? 1 : before.month + 1) << day;
      ASSERT_EQ(p.year, before.month == 12 ? before.year + 1 : before.year) << day;
    } else {
      ASSERT_EQ(p.day, before.day + 1) << day;
      ASSERT_EQ(p.month, before.month) << day;
      ASSERT_EQ(p.year, before.year) << day;
    }
    before = p;
  }
}

// Within the supported years a date that does not exist is an ordinary answer, nullopt; a year
// outside them throws instead, as a later test shows.
TEST(PersianCalendar, ADateTheCalendarDoesNotHaveGivesNothing) {
  EXPECT_EQ(PersianCalendar::DayNumberOf(1404, 13, 1), std::nullopt);
  EXPECT_EQ(PersianCalendar::DayNumberOf(1404, 0, 1), std::nullopt);
  EXPECT_EQ(PersianCalendar::DayNumberOf(1404, 1, 0), std::nullopt);
  EXPECT_EQ(PersianCalendar::DayNumberOf(1404, 1, 32), std::nullopt);
  for (int month = 1; month <= 6; ++month)
    EXPECT_NE(PersianCalendar::DayNumberOf(1404, month, 31), std::nullopt) << month;
  for (int month = 7; month <= 12; ++month)
    EXPECT_EQ(PersianCalendar::DayNumberOf(1404, month, 31), std::nullopt) << month;
  EXPECT_EQ(PersianCalendar::DayNumberOf(1404, 12, 30), std::nullopt);  // common year
  EXPECT_EQ(PersianCalendar::DayNumberOf(1403, 12, 30), DayNumber(2025, 3, 20));
  // 29 Esfand 1500 is the last supported day, so this asks for a day just past the limit, yet the
  // answer is nullopt because the year 1500 itself is supported.
  EXPECT_EQ(PersianCalendar::DayNumberOf(1500, 12, 30), std::nullopt);
}

TEST(PersianCalendar, MonthsHaveTheirLengths) {
  struct Case {
    int year, month, days;
  };
  // 1403 and 1408 are leap years and 1407 is not: the gap is five years here, so a plain rule of
  // every fourth year would give the wrong length for 1407.
  for (const Case& c : {Case{1404, 1, 31}, Case{1404, 6, 31}, Case{1404, 7, 30},
                        Case{1404, 11, 30}, Case{1403, 12, 30}, Case{1404, 12, 29},
                        Case{1407, 12, 29}, Case{1408, 12, 30}, Case{1500, 12, 29}}) {
    EXPECT_EQ(PersianCalendar::DaysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
  }
  // No length can stand for a month that does not exist, so a bad month throws here, while
  // DayNumberOf answers nullopt for it.
  EXPECT_THROW(PersianCalendar::DaysInMonth(1404, 13), std::invalid_argument);
  EXPECT_THROW(PersianCalendar::DaysInMonth(1404, 0), std::invalid_argument);
}

TEST(PersianCalendar, NamesComeFromTheCalendar) {
  const char* const months[12] = {"فروردین", "اردیبهشت", "خرداد", "تیر",  "مرداد", "شهریور",
                                  "مهر",     "آبان",     "آذر",   "دی",   "بهمن",  "اسفند"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(U8(PersianCalendar::MonthName(m)), months[m - 1]) << m;
  const char* const days[7] = {"شنبه",     "یکشنبه",  "دوشنبه", "سه‌شنبه",
                               "چهارشنبه", "پنجشنبه", "جمعه"};
  const char* const initials[7] = {"ش", "ی", "د", "س", "چ", "پ", "ج"};
  for (int w = 0; w < 7; ++w) {
    EXPECT_EQ(U8(PersianCalendar::WeekdayName(w)), days[w]) << w;
    EXPECT_EQ(U8(PersianCalendar::WeekdayInitial(w)), initials[w]) << w;
    // The initial is the first UTF-16 unit of the name, which is a whole letter because Persian
    // letters each take a single unit.
    EXPECT_EQ(PersianCalendar::WeekdayInitial(w), PersianCalendar::WeekdayName(w).substr(0, 1));
  }
  EXPECT_THROW(PersianCalendar::MonthName(13), std::invalid_argument);
  EXPECT_THROW(PersianCalendar::MonthName(0), std::invalid_argument);
  EXPECT_THROW(PersianCalendar::WeekdayName(7), std::invalid_argument);
  EXPECT_THROW(PersianCalendar::WeekdayInitial(-1), std::invalid_argument);
}

TEST(PersianCalendar, DigitsArePersian) {
  EXPECT_EQ(U8(PersianCalendar::Digits(1405)), "۱۴۰۵");
  EXPECT_EQ(U8(PersianCalendar::Digits(0)), "۰");
  // Only the digits change script: the minus stays ASCII and leads, just as 1405 above gets no
  // grouping mark.
  EXPECT_EQ(U8(PersianCalendar::Digits(-12)), "-۱۲");
}

TEST(PersianCalendar, DaysOutsideTheSupportedYearsAreRefusedByNumber) {
  EXPECT_EQ(PersianCalendar::Of(PersianCalendar::kFirstDay), (PersianDate{1, 1, 1, 5}));
  EXPECT_EQ(PersianCalendar::Of(PersianCalendar::kLastDay), (PersianDate{1500, 12, 29, 6}));
  for (int64_t day : {PersianCalendar::kFirstDay - 1, PersianCalendar::kLastDay + 1}) {
    try {
      PersianCalendar::Of(day);
      ADD_FAILURE() << day << " was taken";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(day)), std::string::npos) << e.what();
    }
    EXPECT_THROW(PersianCalendar::FullDate(day), std::out_of_range);
    EXPECT_THROW(PersianCalendar::DayAndMonth(day), std::out_of_range);
  }
  // Month and day are fine here; the year alone puts the date out of range, so these throw rather
  // than return nullopt.
  EXPECT_THROW(PersianCalendar::DayNumberOf(1501, 1, 1), std::out_of_range);
  EXPECT_THROW(PersianCalendar::DayNumberOf(0, 1, 1), std::out_of_range);
  EXPECT_THROW(PersianCalendar::DaysInMonth(1501, 1), std::out_of_range);
}

// The browser build finds a Persian date's day by asking about the days
// around Nowruz; run on the desktop calendar it finds what ICU finds, and
// nothing for a date the calendar does not have.
TEST(PersianCalendar, TheBrowserBuildsSearchFindsWhatTheCalendarHas) {
  using calendar_detail::PersianFields;
  using calendar_detail::SearchPersianDay;
  // The list holds both ends of the supported range and their neighbours, where days around Nowruz
  // may fall outside it, as well as leap and common years (1403 and 1404).
  for (int year : {1, 2, 700, 1178, 1300, 1348, 1403, 1404, 1499, 1500}) {
    for (int month = 1; month <= 12; ++month) {
      // Every month is tried up to day 31, so the comparison also covers dates such as 1404/12/30,
      // where both sides must give nullopt.
      for (int day = 1; day <= 31; ++day) {
        ASSERT_EQ(SearchPersianDay(year, month, day, PersianFields),
                  calendar_detail::PersianDay(year, month, day))
            << year << "/" << month << "/" << day;
      }
    }
  }
  EXPECT_EQ(SearchPersianDay(1404, 13, 1, PersianFields), std::nullopt);
}

}  // namespace
}  // namespace engine
