// The Persian calendar in the browser: the page's own Intl.DateTimeFormat
// with the Persian calendar, which converts a day to Persian fields and
// writes the names and the Persian digits as ICU does natively. Intl
// converts only one way; a Persian date's day number is found by asking it
// about the days around Nowruz (SearchPersianDay). Day numbers are taken as
// midnight UTC so that no time zone moves a day.
#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/calendar/CalendarBackend.h"
#include "engine/text/Utf.h"

// year * 10000 + month * 100 + day of a day number, or -1 when the browser
// has no Persian calendar (an Intl without it falls back to the Gregorian
// one silently, so the resolved calendar is checked).
EM_JS(double, timask_persian_fields, (double dayNumber), {
  try {
    const cache = Module.timaskPersian = Module.timaskPersian || {};
    if (!cache.fields) {
      const f = new Intl.DateTimeFormat("fa-IR-u-ca-persian-nu-latn",
          { timeZone: "UTC", year: "numeric", month: "numeric", day: "numeric" });
      if (f.resolvedOptions().calendar !== "persian") return -1;
      cache.fields = f;
    }
    const parts = cache.fields.formatToParts(new Date(dayNumber * 86400000));
    const field = (type) => {
      const part = parts.find((p) => p.type === type);
      return part && /^[0-9]+$/.test(part.value) ? parseInt(part.value, 10) : NaN;
    };
    const y = field("year"), m = field("month"), d = field("day");
    if (!(y >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31)) return -1;
    return y * 10000 + m * 100 + d;
  } catch (e) {
    return -1;
  }
});

// One text of a day, what: 0 "d MMMM", 1 "d MMMM y", 2 the month, 3 the
// weekday, 4 its initial; the parts joined as Intl lays them. UTF-8 for the
// caller to free, or 0 when the browser has no Persian calendar in Persian
// with Persian digits.
EM_JS(char*, timask_persian_text, (double dayNumber, int what), {
  try {
    const cache = Module.timaskPersian = Module.timaskPersian || {};
    cache.texts = cache.texts || [];
    if (!cache.texts[what]) {
      const options = [
        { day: "numeric", month: "long" },
        { day: "numeric", month: "long", year: "numeric" },
        { month: "long" },
        { weekday: "long" },
        { weekday: "narrow" }
      ][what];
      if (!options) return 0;
      options.timeZone = "UTC";
      const f = new Intl.DateTimeFormat("fa-IR-u-ca-persian-nu-arabext", options);
      const resolved = f.resolvedOptions();
      if (resolved.calendar !== "persian" || resolved.numberingSystem !== "arabext" ||
          resolved.locale.split("-")[0] !== "fa") return 0;
      cache.texts[what] = f;
    }
    const text = cache.texts[what].formatToParts(new Date(dayNumber * 86400000))
        .map((p) => p.value).join("");
    if (!text) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

namespace engine::calendar_detail {

Fields PersianFields(int64_t dayNumber) {
  const double packed = timask_persian_fields(static_cast<double>(dayNumber));
  if (packed < 0)
    throw std::runtime_error(
        "PersianCalendar: this browser's Intl.DateTimeFormat has no Persian calendar");
  const int64_t n = static_cast<int64_t>(packed);
  return Fields{static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100),
                static_cast<int>(n % 100)};
}

std::optional<int64_t> PersianDay(int year, int month, int day) {
  return SearchPersianDay(year, month, day, PersianFields);
}

std::u16string Format(int64_t dayNumber, Text what) {
  char* text = timask_persian_text(static_cast<double>(dayNumber), static_cast<int>(what));
  if (!text)
    throw std::runtime_error(
        "PersianCalendar: this browser's Intl.DateTimeFormat cannot write a Persian date "
        "in Persian with Persian digits");
  std::u16string out = FromUtf8(text);
  std::free(text);
  return out;
}

}  // namespace engine::calendar_detail
