/*
 * Exercises the desktop device services against real files and processes instead of mocks. A
 * generated script takes the place of the browser or notifier program and logs its arguments,
 * which the tests read back to see exactly what was launched. Reminders live in a JSON file in a
 * temporary directory, so they can be inspected, reopened by a second service or corrupted on
 * disk. Notification tests pin the global clock, which makes due times exact.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/device/AppQuit.h"
#include "engine/device/NotificationService.h"
#include "engine/device/StoreSignIn.h"
#include "engine/device/UrlOpener.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::TempDir;

// A missing file reads as an empty string, the same as an empty one, so tests check existence
// separately where the difference matters.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A stand-in program that appends each argument it gets on its own line,
// then "END", to `out`.
std::string MakeRecorder(const TempDir& dir, const std::string& out) {
  const std::string path = dir / "recorder.sh";
  // Appending with >> keeps the record of earlier runs, so an unexpected second launch shows up as
  // an extra block ending in END. The output path sits in single quotes and must not contain one
  // itself.
  std::ofstream(path) << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo END; } >> '" << out
                      << "'\n";
  chmod(path.c_str(), 0755);
  return path;
}

TEST(UrlOpener, AcceptsOnlyWebMailAndTelegramAddresses) {
  for (const char* ok : {"https://eitaa.com/timask", "http://example.org", "HTTPS://rubika.ir/timask",
                         "mailto:studio@example.org", "tg://resolve?domain=timask", "https://t.me/timask"}) {
    EXPECT_TRUE(engine::IsOpenableUrl(ok)) << ok;
  }
  // The entries with leading dashes could be read as options by the launched program. Others have
  // a missing slash, nothing after the scheme, or embedded whitespace.
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-x", "--help",
                          "https:", "https:/x", "ftp://example.org", "https://exa mple.org", "https://a.org/\nrm",
                          "mailto:", "smb://host/share", ":https://x"}) {
    EXPECT_FALSE(engine::IsOpenableUrl(bad)) << bad;
  }
}

TEST(UrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  TempDir dir;
  const std::string out = dir / "args.txt";
  engine::DesktopUrlOpener opener(MakeRecorder(dir, out), /*waitForExit=*/true);
  // If a shell expanded this, touch would create the file checked below. ${IFS} stands in for a
  // space because a literal one would make the address be refused before the launch, and the test
  // would prove nothing.
  const std::string url = "https://example.org/?q=$(touch${IFS}" + (dir / "pwned") + ")&x=`id`;echo|cat";
  EXPECT_TRUE(opener.Open(url));
  EXPECT_EQ(ReadText(out), url + "\nEND\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_EQ(ReadText(out), url + "\nEND\n") << "a refused address reached the program";

  engine::DesktopUrlOpener missing(dir / "no-such-program", true);
  EXPECT_FALSE(missing.Open("https://example.org"));
}

TEST(AppQuit, QuitRaisesTheFlag) {
  engine::DesktopAppQuit quit;
  EXPECT_FALSE(quit.Requested());
  // Calling through the base class checks that the override raises the same flag that Requested()
  // reads.
  engine::AppQuit& asInterface = quit;
  asInterface.Quit();
  EXPECT_TRUE(quit.Requested());
}

TEST(StoreSignIn, DesktopHasAClientButNeverAnAccount) {
  engine::DesktopStoreSignIn signIn;
  auto client = signIn.GetClient(engine::SignInOptions{});
  ASSERT_NE(client, nullptr);
  signIn.StartActivityForResult(client->GetSignInIntent(), 1001);
  EXPECT_EQ(signIn.GetSignedInAccountFromIntent(nullptr), std::nullopt);
  engine::SignInResultData data{"anything"};
  EXPECT_EQ(signIn.GetSignedInAccountFromIntent(&data), std::nullopt);
}

// Each test gets a new fixture and so an empty directory of its own. The clock is global, however:
// without the reset in TearDown, a pinned time would leak into later tests in the same process.
class Notifications : public ::testing::Test {
 protected:
  void TearDown() override { engine::Clock::UseRealTime(); }
  static engine::LocalDateTime At(const char* iso) { return *engine::Clock::ParseIso(iso); }

  TempDir dir;
  const std::string title = "\xD8\xAA\xDB\x8C\xD9\x85\xD8\xA7\xD8\xB3\xDA\xA9";  // the game's name
  const std::string text = "\xDB\x8C\xD9\x87 \xD8\xB3\xD8\xB1\xDB\x8C";
};

TEST_F(Notifications, ScheduledRemindersAreKeptInReadableJson) {
  engine::Clock::Set(At("2024-12-31T20:15:00"));
  engine::DesktopNotificationService service(dir.path().string(), dir / "no-notifier");
  EXPECT_TRUE(service.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 3}));
  // Registering an id again succeeds but must not add a second entry; the reopened service below
  // finds one channel.
  EXPECT_TRUE(service.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 3}));
  const int first = service.Schedule(title, text, engine::Clock::Now().AddDays(1), "channel_id");
  const int second = service.Schedule(title, text, engine::Clock::Now().AddDays(1), "channel_id");
  EXPECT_GT(first, 0);
  EXPECT_NE(first, second);

  // A second service on the same directory shows that reminders and channels come from disk, not
  // from the first object's memory.
  engine::DesktopNotificationService reopened(dir.path().string());
  const auto pending = reopened.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].fireTime.ToIso(), "2025-01-01T20:15:00");
  EXPECT_EQ(pending[0].title, title);
  EXPECT_EQ(pending[0].text, text);
  EXPECT_EQ(pending[0].channelId, "channel_id");
  ASSERT_EQ(reopened.Channels().size(), 1u);
  EXPECT_EQ(reopened.Channels()[0].description, "Generic notifications");

  const std::string file = ReadText(dir / "reminders.json");
  EXPECT_NE(file.find(title), std::string::npos) << "Persian text should be stored unescaped";
  EXPECT_NE(file.find("\n  "), std::string::npos) << "one member a line, indented";
  EXPECT_NE(file.find("\"fireTime\": \"2025-01-01T20:15:00\""), std::string::npos) << file;
}

TEST_F(Notifications, DueRemindersShowOnceThroughTheNotifierAndAreDropped) {
  const std::string out = dir / "shown.txt";
  engine::DesktopNotificationService service(dir.path().string(), MakeRecorder(dir, out), true);
  engine::Clock::Set(At("2024-05-01T08:00:00"));
  service.Schedule(title, text, At("2024-05-02T08:00:00"), "channel_id");
  // The leading dash is deliberate: the "--" argument expected below ends option parsing, so a
  // notifier takes this title as text.
  service.Schedule("-later", "x", At("2024-05-03T08:00:00"), "channel_id");

  EXPECT_EQ(service.ShowDueReminders(), 0);
  EXPECT_FALSE(std::filesystem::exists(out));

  engine::Clock::Set(At("2024-05-02T08:00:00"));  // exactly due
  EXPECT_EQ(service.ShowDueReminders(), 1);
  EXPECT_EQ(ReadText(out), "--app-name=Timask\n--\n" + title + "\n" + text + "\nEND\n");
  ASSERT_EQ(service.Pending().size(), 1u);
  EXPECT_EQ(service.Pending()[0].title, "-later");

  EXPECT_EQ(service.ShowDueReminders(), 0);  // shown once only
  // Weeks past the due time of 3 May: an overdue reminder is still shown late instead of being
  // discarded.
  engine::Clock::Set(At("2024-06-01T00:00:00"));
  EXPECT_EQ(service.ShowDueReminders(), 1);
  EXPECT_EQ(ReadText(out), "--app-name=Timask\n--\n" + title + "\n" + text + "\nEND\n" +
                               "--app-name=Timask\n--\n-later\nx\nEND\n");
  EXPECT_TRUE(service.Pending().empty());
}

TEST_F(Notifications, MissingNotifierIsQuietAndDamagedListIsKeptAside) {
  engine::Clock::Set(At("2024-05-01T08:00:00"));
  engine::DesktopNotificationService service(dir.path().string(), dir / "no-such-notify-send", true);
  EXPECT_EQ(service.ShowDueReminders(), 0);  // no file at all
  service.Schedule(title, text, At("2024-05-01T07:00:00"), "channel_id");
  // The count covers reminders that were due and taken off the list, even though the notifier
  // could not be started; a failed launch is not retried.
  EXPECT_EQ(service.ShowDueReminders(), 1);
  EXPECT_TRUE(service.Pending().empty());

  // Replaces the service's own file with JSON cut off in the middle. The next read yields an empty
  // list and leaves the broken text in the .damaged file, after which Schedule starts a new list.
  std::ofstream(dir / "reminders.json") << "{\"channels\": [], \"reminders\": [{\"id\": 1";
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_EQ(ReadText(dir / "reminders.json.damaged"), "{\"channels\": [], \"reminders\": [{\"id\": 1");
  EXPECT_GT(service.Schedule(title, text, At("2024-05-02T08:00:00"), "channel_id"), 0);
  EXPECT_EQ(service.Pending().size(), 1u);
}

}  // namespace
