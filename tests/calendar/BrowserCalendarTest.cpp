// The browser build's calendar (the page's Intl) must give every day the
// same Persian date and the same text as ICU gives on the desktop: its
// script is run under node, whose Intl carries the full calendar data as
// browsers do.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calendar/CalendarBackend.h"
#include "engine/calendar/PersianCalendar.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

using calendar_detail::Text;

std::vector<std::string> RunBrowserScript(int64_t from, int64_t to, int64_t step) {
#ifndef TIMASK_NODE
  (void)from, (void)to, (void)step;
  return {};
#else
  const std::string command = std::string("'") + TIMASK_NODE + "' '" + TIMASK_SOURCE_DIR +
                              "/tests/calendar/browser_calendar.js' '" + TIMASK_SOURCE_DIR +
                              "/engine/calendar/web/PersianCalendarWeb.cpp' " +
                              std::to_string(from) + " " + std::to_string(to) + " " +
                              std::to_string(step);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
#endif
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    parts.push_back(line.substr(start, tab - start));
  parts.push_back(line.substr(start));
  return parts;
}

void ExpectSameAsIcu(int64_t from, int64_t to, int64_t step) {
  const std::vector<std::string> lines = RunBrowserScript(from, to, step);
  ASSERT_EQ(static_cast<int64_t>(lines.size()), (to - from) / step + 1);
  int64_t day = from;
  for (const std::string& line : lines) {
    const std::vector<std::string> parts = SplitTabs(line);
    ASSERT_EQ(parts.size(), 7u) << line;
    ASSERT_EQ(parts[0], std::to_string(day)) << line;
    const calendar_detail::Fields f = calendar_detail::PersianFields(day);
    ASSERT_EQ(parts[1], std::to_string(f.year * 10000 + f.month * 100 + f.day)) << line;
    const Text texts[5] = {Text::DayMonth, Text::DayMonthYear, Text::Month, Text::Weekday,
                           Text::WeekdayNarrow};
    for (int i = 0; i < 5; ++i)
      ASSERT_EQ(parts[2 + i], ToUtf8(calendar_detail::Format(day, texts[i])))
          << "day " << day << ", text " << i;
    day += step;
  }
}

TEST(BrowserCalendar, GivesEveryDayTheDateAndTextIcuGives) {
#ifndef TIMASK_NODE
  GTEST_SKIP() << "no node to run the browser build's calendar script";
#endif
  // Every day of the years a player's clock shows, then a day every four
  // weeks or so across the whole supported range, both ends included.
  ExpectSameAsIcu(DayNumber(1970, 1, 1), DayNumber(2060, 12, 31), 1);
  ExpectSameAsIcu(PersianCalendar::kFirstDay, PersianCalendar::kLastDay, 29);
  ExpectSameAsIcu(PersianCalendar::kLastDay - 3, PersianCalendar::kLastDay, 1);
}

}  // namespace
}  // namespace engine
