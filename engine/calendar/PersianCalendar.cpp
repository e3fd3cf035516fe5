// The Persian calendar on ICU: its Persian calendar converts both ways and
// its date formatter writes the names and the Persian digits. Day numbers
// are taken as midnight UTC so that no time zone moves a day.
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/calendar/CalendarBackend.h"

namespace engine::calendar_detail {
namespace {

constexpr double kMillisPerDay = 86400000.0;

void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status))
    throw std::runtime_error(std::string("PersianCalendar: ICU cannot ") + what + ": " +
                             u_errorName(status));
}

// ICU's calendars and formatters are not safe to share between threads, and
// costly to open: each thread keeps its own.
struct Icu {
  icu::Locale locale{"fa_IR@calendar=persian;numbers=arabext"};
  std::unique_ptr<icu::Calendar> calendar;
  std::unique_ptr<icu::SimpleDateFormat> formats[5];

  Icu() {
    UErrorCode status = U_ZERO_ERROR;
    calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    Check(status, "open the Persian calendar");
    if (std::string(calendar->getType()) != "persian")
      throw std::runtime_error(std::string("PersianCalendar: ICU opened the '") +
                               calendar->getType() + "' calendar, not the Persian one");
    calendar->setLenient(false);
    static const char16_t* const kPatterns[5] = {u"d MMMM", u"d MMMM y", u"MMMM", u"EEEE",
                                                 u"EEEEE"};
    for (int i = 0; i < 5; ++i) {
      formats[i] = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(kPatterns[i]),
                                                           locale, status);
      Check(status, "open a Persian date format");
      formats[i]->setCalendar(*calendar);  // copies it, with its time zone
    }
  }
};

Icu& Library() {
  thread_local Icu icu;
  return icu;
}

}  // namespace

Fields PersianFields(int64_t dayNumber) {
  icu::Calendar& calendar = *Library().calendar;
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(static_cast<double>(dayNumber) * kMillisPerDay, status);
  Fields f;
  f.year = calendar.get(UCAL_EXTENDED_YEAR, status);
  f.month = calendar.get(UCAL_MONTH, status) + 1;  // ICU counts months from 0
  f.day = calendar.get(UCAL_DATE, status);
  Check(status, "convert a day to the Persian calendar");
  return f;
}

std::optional<int64_t> PersianDay(int year, int month, int day) {
  icu::Calendar& calendar = *Library().calendar;
  UErrorCode status = U_ZERO_ERROR;
  calendar.clear();
  calendar.set(UCAL_EXTENDED_YEAR, year);
  calendar.set(UCAL_MONTH, month - 1);
  calendar.set(UCAL_DATE, day);
  // A strict calendar refuses a date it does not have (30 Esfand of a common
  // year) instead of rolling it over.
  const UDate millis = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  const double days = std::floor(millis / kMillisPerDay);
  const int64_t dayNumber = static_cast<int64_t>(days);
  if (PersianFields(dayNumber) != Fields{year, month, day}) return std::nullopt;
  return dayNumber;
}

std::u16string Format(int64_t dayNumber, Text what) {
  const int index = static_cast<int>(what);
  if (index < 0 || index >= 5) throw std::invalid_argument("PersianCalendar: no such text");
  icu::UnicodeString text;
  Library().formats[index]->format(static_cast<double>(dayNumber) * kMillisPerDay, text);
  if (text.isBogus() || text.isEmpty())
    throw std::runtime_error("PersianCalendar: ICU wrote no text for day number " +
                             std::to_string(dayNumber));
  return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

}  // namespace engine::calendar_detail
