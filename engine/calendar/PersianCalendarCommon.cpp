// The parts of the calendar that every build shares: the Gregorian day
// count, the argument and range checks, and the public functions on top of
// the calendar library's conversion and names (CalendarBackend.h).
#include <stdexcept>
#include <string>

#include "engine/calendar/CalendarBackend.h"
#include "engine/calendar/PersianCalendar.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

using calendar_detail::Fields;
using calendar_detail::Text;

// Centuries are common years unless divisible by 400, so 2000 is leap and 1900 is not. The year is
// taken as 64-bit and may be negative, since only remainders compared with zero matter.
bool IsGregorianLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must already be 1..12 because it indexes the table directly; DayNumber checks the month before
// calling this.
int GregorianMonthDays(int64_t y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsGregorianLeap(y) ? 29 : kDays[m - 1];
}

std::string DateText(int64_t year, int month, int day) {
  return std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-" +
         (day < 10 ? "0" : "") + std::to_string(day);
}

// Days before each Persian month: six of 31 days, then 30-day months.
int DaysBeforeMonth(int month) { return month <= 7 ? (month - 1) * 31 : 186 + (month - 7) * 30; }

// The bounds are spelled out as text, not built from kFirstYear, kLastYear, kFirstDay and
// kLastDay, so a change to those constants has to be repeated here.
const char* RangeText() {
  return "the Persian years 1 to 1500 (days -492268 to 55595, 622-03-21 to 2122-03-20)";
}

// Both ends are inclusive. `what` is the public function's name, so the exception tells which call
// got the bad value.
void CheckDay(int64_t dayNumber, const char* what) {
  if (dayNumber < PersianCalendar::kFirstDay || dayNumber > PersianCalendar::kLastDay)
    throw std::out_of_range(std::string("PersianCalendar::") + what + ": day number " +
                            std::to_string(dayNumber) + " is outside " + RangeText());
}

void CheckYear(int year, const char* what) {
  if (year < PersianCalendar::kFirstYear || year > PersianCalendar::kLastYear)
    throw std::out_of_range(std::string("PersianCalendar::") + what + ": year " +
                            std::to_string(year) + " is outside " + RangeText());
}

// A bad month is an invalid_argument, while a year or day beyond the supported span is an
// out_of_range, so callers can tell the two apart.
void CheckMonth(int month, const char* what) {
  if (month < 1 || month > 12)
    throw std::invalid_argument(std::string("PersianCalendar::") + what + ": month " +
                                std::to_string(month) + " is not 1..12");
}

void CheckWeekday(int weekday, const char* what) {
  if (weekday < 0 || weekday > 6)
    throw std::invalid_argument(std::string("PersianCalendar::") + what + ": weekday " +
                                std::to_string(weekday) + " is not 0 (Saturday) .. 6 (Friday)");
}

// The first day of a Persian month, which every month has.
int64_t FirstOfMonth(int year, int month) {
  // No range check on the year here: DaysInMonth needs the first day of the year after the last
  // supported one.
  const std::optional<int64_t> day = calendar_detail::PersianDay(year, month, 1);
  if (!day)
    throw std::runtime_error("PersianCalendar: the calendar library has no day 1 of month " +
                             std::to_string(month) + " of year " + std::to_string(year));
  return *day;
}

// 1970-01-03, the first Saturday of the day count.
constexpr int64_t kFirstSaturday = 2;

}  // namespace

int64_t DayNumber(int year, int month, int day) {
  // The month has to be checked before the day, because the day's limit is looked up by month.
  if (month < 1 || month > 12)
    throw std::invalid_argument("DayNumber: month " + std::to_string(month) + " of " +
                                std::to_string(year) + " is not 1..12");
  if (day < 1 || day > GregorianMonthDays(year, month))
    throw std::invalid_argument("DayNumber: " + DateText(year, month, day) +
                                " is not a date (that month has " +
                                std::to_string(GregorianMonthDays(year, month)) + " days)");
  // Days from the civil calendar's 400-year eras, the year counted from March
  // so that the leap day comes last.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted by 399 to round down: y = -1
  // gives era -1 and yearOfEra 399, never a negative year of era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Whole-number arithmetic yields the days before each month counted from March: March 0, April
  // 155 / 5 = 31, May 308 / 5 = 61.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y is 1969, era 4,
  // yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

int64_t DayNumber(const LocalDateTime& t) { return DayNumber(t.year, t.month, t.day); }

PersianDate PersianCalendar::Of(int64_t dayNumber) {
  CheckDay(dayNumber, "Of");
  const Fields f = calendar_detail::PersianFields(dayNumber);
  // The argument has passed its check by now, so impossible fields are the library's failure and
  // are reported as a runtime_error.
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31)
    throw std::runtime_error("PersianCalendar::Of: the calendar library gave month " +
                             std::to_string(f.month) + " day " + std::to_string(f.day) +
                             " for day number " + std::to_string(dayNumber));
  PersianDate date;
  date.year = f.year;
  date.month = f.month;
  date.day = f.day;
  // The remainder is negative for days before the first Saturday, hence the added 7. Day 0 gives
  // -2, which becomes 5, a Thursday.
  const int64_t sinceSaturday = (dayNumber - kFirstSaturday) % 7;
  date.weekday = static_cast<int>(sinceSaturday < 0 ? sinceSaturday + 7 : sinceSaturday);
  return date;
}

std::optional<int64_t> PersianCalendar::DayNumberOf(int year, int month, int day) {
  CheckYear(year, "DayNumberOf");
  // An impossible month or day is an answer here, not an error, unlike an unsupported year. Day 31
  // of month 7 passes this test and is left to the backend to refuse.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return calendar_detail::PersianDay(year, month, day);
}

int PersianCalendar::DaysInMonth(int year, int month) {
  CheckYear(year, "DaysInMonth");
  CheckMonth(month, "DaysInMonth");
  // The next month's first day less this one's: Esfand ends where the next
  // year's Farvardin begins.
  const int64_t first = FirstOfMonth(year, month);
  // For Esfand 1500 this asks for 1 Farvardin 1501, one day past kLastDay.
  const int64_t next = month == 12 ? FirstOfMonth(year + 1, 1) : FirstOfMonth(year, month + 1);
  return static_cast<int>(next - first);
}

std::u16string PersianCalendar::MonthName(int month) {
  CheckMonth(month, "MonthName");
  // Any supported year would do, since only the month's name is formatted.
  return calendar_detail::Format(FirstOfMonth(1400, month), Text::Month);
}

std::u16string PersianCalendar::WeekdayName(int weekday) {
  CheckWeekday(weekday, "WeekdayName");
  // Days 2 to 8 run from Saturday to Friday, so adding the weekday lands on a day with that name.
  return calendar_detail::Format(kFirstSaturday + weekday, Text::Weekday);
}

std::u16string PersianCalendar::WeekdayInitial(int weekday) {
  CheckWeekday(weekday, "WeekdayInitial");
  return calendar_detail::Format(kFirstSaturday + weekday, Text::WeekdayNarrow);
}

std::u16string PersianCalendar::DayAndMonth(int64_t dayNumber) {
  CheckDay(dayNumber, "DayAndMonth");
  return calendar_detail::Format(dayNumber, Text::DayMonth);
}

std::u16string PersianCalendar::FullDate(int64_t dayNumber) {
  CheckDay(dayNumber, "FullDate");
  return calendar_detail::Format(dayNumber, Text::DayMonthYear);
}

std::u16string PersianCalendar::Digits(int64_t n) { return ToPersianDigits(n); }

namespace calendar_detail {

std::optional<int64_t> SearchPersianDay(int year, int month, int day,
                                        const std::function<Fields(int64_t)>& fields) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  // Nowruz falls within a few days of March 21 (proleptic Gregorian) in every
  // supported year: from March 17 walk forward into the year, then back to
  // its first day.
  int64_t probe = DayNumber(year + 621, 3, 17);
  Fields f = fields(probe);
  // probe and f advance together, so f always describes the probe day. The step limit stops the
  // walk at March 31 if the library never reaches the year.
  for (int step = 0; f.year < year && step < 14; ++step) f = fields(++probe);
  if (f.year != year || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31)
    throw std::runtime_error("PersianCalendar: the calendar library puts no day of year " +
                             std::to_string(year) + " near March 21 of " +
                             std::to_string(year + 621));
  // The probe may already be some days into the year, so its offset within the year is taken off;
  // on 1 Farvardin that offset is 0.
  const int64_t nowruz = probe - (DaysBeforeMonth(f.month) + f.day - 1);
  const int64_t candidate = nowruz + DaysBeforeMonth(month) + day - 1;
  // 30 Esfand lies 336 + 29 = 365 days after Nowruz. In a common year that is 1 Farvardin of the
  // next year, so the fields differ and the date is refused.
  if (fields(candidate) != Fields{year, month, day}) return std::nullopt;
  return candidate;
}

}  // namespace calendar_detail
}  // namespace engine
