/*
 * Checks the daily reminder at two levels: the NotificationManager component over a desktop
 * notification service, and the full wiring from BuildServices, which also shows due reminders
 * through an external notifier program. A simulated start sets the clock, builds a new scene,
 * begins it and steps it. Only the files in the test's temporary folder carry over from one start
 * to the next, so repeated starts act like one installation being reopened. The clock is global,
 * so both fixtures put real time back after each test. The last test covers the alarm pair in the
 * same wiring.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/device/NotificationService.h"
#include "engine/ui/Canvas.h"
#include "game/scene/ServicesPart.h"
#include "game/services/AlarmReceiver.h"
#include "game/services/NotificationManager.h"
#include "game/services/SetAlarm.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LocalDateTime;

// Throws because gtest's ASSERT macros need a function returning void; gtest reports the exception
// as a failure of the running test.
LocalDateTime At(const std::string& iso) {
  auto t = engine::Clock::ParseIso(iso);
  if (!t) throw std::runtime_error("bad time " + iso);
  return *t;
}

class ReminderTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test body early, so a fixed time can't leak into the next
  // test.
  void TearDown() override { engine::Clock::UseRealTime(); }

  // One start of the game's reminder component over the desktop service.
  void StartOnce(const std::string& when) {
    engine::Clock::Set(At(when));
    // Declared before the scene, so it is destroyed after it: the component holds only a raw
    // pointer to this service.
    engine::DesktopNotificationService service(dir.str());
    engine::Scene scene;
    scene.CreateObject("notificationManager").AddComponent<NotificationManager>().notificationService = &service;
    scene.Begin();
    scene.Step(1.f / 60);
    scene.Step(1.f / 60);  // runs once, not once a frame
  }

  // Reads through a new service object, so the result comes from what was stored in the folder,
  // not from the memory of the service that scheduled it.
  std::vector<engine::ScheduledNotification> Pending() {
    return engine::DesktopNotificationService(dir.str()).Pending();
  }

  testsupport::TempDir dir;
};

TEST_F(ReminderTest, ScheduledForTheSameTimeTomorrowAcrossMonthAndYearEnds) {
  struct Case {
    const char* start;
    const char* due;
  } cases[] = {
      {"2024-05-10T20:15:00", "2024-05-11T20:15:00"},
      {"2024-01-31T20:15:00", "2024-02-01T20:15:00"},
      {"2024-02-28T20:15:00", "2024-02-29T20:15:00"},  // leap year
      {"2023-02-28T20:15:00", "2023-03-01T20:15:00"},
      {"2024-12-31T20:15:00", "2025-01-01T20:15:00"},
      {"2024-12-31T23:59:59", "2025-01-01T23:59:59"},
  };
  for (const auto& c : cases) {
    // Reminders pile up in a folder, so a shared one would break the count of one from the second
    // case on.
    testsupport::TempDir fresh;
    engine::Clock::Set(At(c.start));
    engine::DesktopNotificationService service(fresh.str());
    engine::Scene scene;
    scene.CreateObject("notificationManager").AddComponent<NotificationManager>().notificationService = &service;
    scene.Begin();
    scene.Step(1.f / 60);
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 1u) << c.start;
    EXPECT_EQ(pending[0].fireTime.ToIso(), c.due) << c.start;
    EXPECT_EQ(pending[0].fireTime, At(c.due)) << "day of year and weekday follow the date too";
  }
}

TEST_F(ReminderTest, NotificationTextChannelAndTitleAreExact) {
  StartOnce("2024-03-01T09:00:00");
  const auto channels = engine::DesktopNotificationService(dir.str()).Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].id, "channel_id");
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_EQ(channels[0].importance, 3);
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "تیماسک");
  EXPECT_EQ(pending[0].text, "یه سری به تیماسک بزن");
  EXPECT_EQ(pending[0].channelId, "channel_id");
}

TEST_F(ReminderTest, ThreeStartsInADayLeaveThreeRemindersEachADayAfterItsStart) {
  StartOnce("2024-06-01T08:00:00");
  StartOnce("2024-06-01T13:30:10");
  StartOnce("2024-06-01T22:45:00");
  // The starts run in time order, so order of scheduling and order of fire time coincide and the
  // indexes below hold under either.
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].fireTime.ToIso(), "2024-06-02T08:00:00");
  EXPECT_EQ(pending[1].fireTime.ToIso(), "2024-06-02T13:30:10");
  EXPECT_EQ(pending[2].fireTime.ToIso(), "2024-06-02T22:45:00");
  // The channel is registered again at each start, not added three times.
  EXPECT_EQ(engine::DesktopNotificationService(dir.str()).Channels().size(), 1u);
}

// The game's own service wiring: the reminder lands in the data folder, and
// one that fell due while the game was closed is shown at the next start
// through the desktop's notifier and then dropped.
class DesktopRemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notifier = dir / "notifier.sh";
    shown = dir / "shown.txt";
    // The script's printf reuses its format for each argument, giving one line per argument, and
    // appends, so a second run would show up as extra lines. The temporary stream closes at the
    // end of this statement, leaving the script complete before it is run.
    std::ofstream(notifier) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << shown << "'\n";
    // A newly written file has no execute permission, and the script needs it to be started as a
    // program.
    std::filesystem::permissions(notifier, std::filesystem::perms::owner_all);
  }
  void TearDown() override { engine::Clock::UseRealTime(); }

  // A window start has the desktop's notifier; a headless one has none.
  void StartGame(const std::string& when, bool headless = false) {
    engine::Clock::Set(At(when));
    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    scene_parts::ServicesSetup setup(dir.str());
    setup.notifier = headless ? "" : notifier;
    // Tests read the script's output right after a start, so the start must last until the script
    // has finished writing.
    setup.waitForNotifier = true;
    scene_parts::BuildServices(scene, canvas, setup);
    scene.Begin();
    scene.Step(1.f / 60);
  }
  // A missing file gives an empty string, so an empty result means the script has written nothing.
  std::string Shown() {
    std::ifstream in(shown);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  testsupport::TempDir dir;
  std::string notifier, shown;
};

TEST_F(DesktopRemindersTest, DueReminderIsShownAtTheNextStartAndDropped) {
  StartGame("2024-12-31T20:15:00");
  EXPECT_TRUE(std::filesystem::exists(dir / "reminders.json"));
  EXPECT_EQ(Shown(), "") << "nothing is due yet";

  // Not quite a day later: still waiting, and a second one joins it.
  StartGame("2025-01-01T20:14:00");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(engine::DesktopNotificationService(dir.str()).Pending().size(), 2u);

  // The first reminder's fire time equals this moment exactly, so this covers the boundary: a time
  // equal to now already counts as due.
  StartGame("2025-01-01T20:15:00");
  // Four lines mean four arguments; the lone "--" ends the options, so title and text are taken as
  // plain text.
  EXPECT_EQ(Shown(), "--app-name=Timask\n--\nتیماسک\nیه سری به تیماسک بزن\n");
  const auto pending = engine::DesktopNotificationService(dir.str()).Pending();
  ASSERT_EQ(pending.size(), 2u) << "the shown one is gone; today's start added one";
  EXPECT_EQ(pending[0].fireTime.ToIso(), "2025-01-02T20:14:00");
  EXPECT_EQ(pending[1].fireTime.ToIso(), "2025-01-02T20:15:00");
}

TEST_F(DesktopRemindersTest, HeadlessStartsLeaveDueRemindersForTheNextWindow) {
  StartGame("2024-03-01T09:00:00");
  // The first reminder fell due at 09:00 this day, so both headless starts come after it. Each
  // still schedules its own, making 1 + 1 + 1 = 3.
  StartGame("2024-03-02T09:30:00", true);
  StartGame("2024-03-02T10:00:00", true);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(engine::DesktopNotificationService(dir.str()).Pending().size(), 3u) << "none dropped unseen";

  // Waiting are 2 March 09:00, 3 March 09:30 and 3 March 10:00; only the first is due by now,
  // hence a single notification.
  StartGame("2024-03-02T11:00:00");
  EXPECT_EQ(Shown(), "--app-name=Timask\n--\nتیماسک\nیه سری به تیماسک بزن\n")
      << "the window shows the one that fell due during the headless runs";
  EXPECT_EQ(engine::DesktopNotificationService(dir.str()).Pending().size(), 3u) << "two waiting, one new";
}

TEST_F(DesktopRemindersTest, MissingNotifierIsQuiet) {
  notifier = dir / "no-such-notifier";
  StartGame("2024-01-01T10:00:00");
  testsupport::LogCapture log;
  StartGame("2024-01-03T10:00:00");
  // The reminder for 2 January is dropped although no notifier could show it; the one left is this
  // start's own, for 4 January.
  EXPECT_EQ(engine::DesktopNotificationService(dir.str()).Pending().size(), 1u);
  EXPECT_FALSE(log.Mentions("no-such-notifier"));
}

TEST(AlarmTest, CompanionAsksOnceAndReceiverOnlyLogs) {
  testsupport::LogCapture log;
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  scene_parts::BuildServices(scene, canvas, scene_parts::ServicesSetup{});
  scene.Begin();
  // Several frames are stepped so that a request made on every frame would push the count above
  // one.
  for (int i = 0; i < 3; ++i) scene.Step(1.f / 60);
  EXPECT_EQ(scene.FindComponent<SetAlarm>()->requests, 1);

  auto* receiver = scene.FindComponent<AlarmReceiver>();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(log.Count("Received alarm broadcast"), 0) << "nothing calls the receiver by itself";
  BroadcastContext context;
  BroadcastIntent intent{"alarm"};
  // Calls the handler directly in place of a broadcast; the log count going from 0 to 1 ties the
  // message to this call.
  receiver->onReceive(&context, &intent);
  EXPECT_EQ(log.Count("Received alarm broadcast"), 1);
}

}  // namespace
