// The daily record: a day paid once, the streak by day numbers, the
// streak's rewards, a clock set back or forward, and the stored text.
#include "game/save/DailyRecord.h"

#include <gtest/gtest.h>

#include "engine/calendar/PersianCalendar.h"
#include "game/save/ProgressJson.h"

namespace {

int64_t Day(int y, int m, int d) { return engine::DayNumber(y, m, d); }

struct Step {
  int64_t day, today;
  int32_t coins;   // paid by the win
  int32_t streak;  // shown after it
};

void Play(DailyRecord& record, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const DailyRecord::Payout paid = record.Win(s.day, s.today);
    EXPECT_EQ(paid.coins, s.coins) << "step " << i;
    EXPECT_EQ(record.StreakOn(s.today), s.streak) << "step " << i;
  }
}

constexpr int32_t kDay = DailyRecord::kDayReward;

TEST(DailyRecordTest, TheStreakCountsDaysInARowAcrossTheYearAndNowruz) {
  DailyRecord record;
  // 2027-12-29 .. 2028-01-02, across the Gregorian new year; the third day
  // in a row pays the streak's first reward.
  const int64_t d = Day(2027, 12, 29);
  Play(record, {{d, d, kDay, 1}, {d + 1, d + 1, kDay, 2}, {d + 2, d + 2, kDay + 50, 3}, {d + 3, d + 3, kDay, 4},
                {d + 4, d + 4, kDay, 5}});
  EXPECT_EQ(Day(2028, 1, 1), d + 3);
  EXPECT_EQ(record.StreakOn(d + 5), 5);  // not played yet today
  EXPECT_EQ(record.StreakOn(d + 6), 0);  // a day missed

  // The day before Nowruz 1407 and Nowruz itself.
  DailyRecord nowruz;
  const int64_t n = Day(2028, 3, 20);
  ASSERT_EQ(engine::PersianCalendar::Of(n).month, 1);
  ASSERT_EQ(engine::PersianCalendar::Of(n).day, 1);
  Play(nowruz, {{n - 1, n - 1, kDay, 1}, {n, n, kDay, 2}});
}

TEST(DailyRecordTest, AMissedDayStartsAgainAndTheRewardsComeAtThreeSevenAndThirty) {
  DailyRecord record;
  const int64_t d = Day(2026, 12, 25);
  Play(record, {{d, d, kDay, 1}, {d + 1, d + 1, kDay, 2}, {d + 3, d + 3, kDay, 1}});
  int32_t paid = 0;
  for (int k = 4; k < 4 + 30; ++k) paid += record.Win(d + k, d + k).streakReward;
  EXPECT_EQ(record.StreakOn(d + 33), 31);
  EXPECT_EQ(paid, 50 + 150 + 500);
  EXPECT_EQ(record.Best(), 31);
}

TEST(DailyRecordTest, ADayIsPaidOnceWhateverTheClockSays) {
  DailyRecord record;
  const int64_t d = Day(2026, 12, 25);
  Play(record, {
                   {d, d, kDay, 1},
                   {d, d, 0, 1},                  // the same day again
                   {d + 1, d + 1, kDay, 2},
                   {d + 9, d + 9, kDay, 1},       // the clock set forward: a missed run
                   {d + 2, d + 2, kDay, 1},       // set back: the day pays, the streak stands
                   {d + 2, d + 2, 0, 1},
                   {d + 9, d + 10, 0, 1},         // set forward again: paid already
                   {d + 10, d + 10, kDay, 2},
                   {d - 3, d + 10, kDay, 2},      // a past day: its reward, no streak
               });
  EXPECT_TRUE(record.Won(d - 3));
  EXPECT_FALSE(record.Won(d + 4));
}

TEST(DailyRecordTest, TheRecordIsStoredAndReadBackAndBadTextIsRefused) {
  DailyRecord record;
  const int64_t d = Day(2026, 12, 25);
  record.Win(d - 1, d - 1);
  record.Win(d, d);
  auto& board = record.BoardOf(d + 1);
  board.found = {u"باران", u"بار"};
  board.hints = {{2, 1, u'ن'}};
  board.bonus = {u"ران"};
  const DailyRecord back = DailyRecord::FromJson(record.ToJson());
  EXPECT_EQ(back.ToJson(), record.ToJson());
  EXPECT_EQ(back.StreakOn(d), 2);
  ASSERT_TRUE(back.FindBoard(d + 1));
  EXPECT_EQ(back.FindBoard(d + 1)->hints.at(0).letter, u'ن');
  EXPECT_EQ(back.FindBoard(d + 7), nullptr);

  for (const char* bad : {"", "[]", "{\"won\":3}", "{\"won\":[1.5]}", "{\"streak\":-1}", "{\"won\":[99999999999]}",
                          "{\"boards\":{\"x\":{}}}", "{\"boards\":{\"3\":{\"hints\":[[1,2]]}}}",
                          "{\"boards\":{\"3\":{\"found\":[7]}}}"})
    EXPECT_THROW(DailyRecord::FromJson(bad), ProgressJsonError) << bad;
}

TEST(DailyRecordTest, TrimmingKeepsTheRecentDaysAndTheStreak) {
  DailyRecord record;
  const int64_t d = Day(2026, 12, 25);
  record.Win(d - 500, d - 500);
  record.Win(d, d);
  record.BoardOf(d - 100);
  record.BoardOf(d - 10);
  record.Trim(d);
  EXPECT_FALSE(record.Won(d - 500));
  EXPECT_TRUE(record.Won(d));
  EXPECT_EQ(record.FindBoard(d - 100), nullptr);
  EXPECT_NE(record.FindBoard(d - 10), nullptr);
  EXPECT_EQ(record.StreakOn(d), 1);
}

}  // namespace
