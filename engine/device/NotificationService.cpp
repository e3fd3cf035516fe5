/*
 * Keeps channels and scheduled reminders in one JSON file and shows the reminders that have fallen
 * due. Nothing is cached between calls: RegisterChannel() and Schedule() each load the whole list,
 * change it and write it back, and ShowDueReminders() does the same when something was due. The
 * file is the only state they share, so calls must come one after another, or one would overwrite
 * the other's change. Load() turns a missing file into an empty list and moves a damaged one
 * aside.
 */
#include "engine/device/NotificationService.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/device/Process.h"
#include "engine/store/Files.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "reminders.json";

// A crash never leaves half a list.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomically(path, bytes, 0644);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string dataFolder, std::string notifier,
                                                       bool waitForNotifier)
    : folder_(std::move(dataFolder)), notifier_(std::move(notifier)), wait_(waitForNotifier) {}

// notifier_ stays empty here, so an empty `present` gives a service that stores reminders but
// shows none.
DesktopNotificationService::DesktopNotificationService(std::string dataFolder, Presenter present)
    : folder_(std::move(dataFolder)), wait_(false), present_(std::move(present)) {}

std::string DesktopNotificationService::FilePath() const { return folder_ + "/" + kFileName; }

DesktopNotificationService::Contents DesktopNotificationService::Load() const {
  Contents c;
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return c;  // no reminders yet
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    const Json j = Json::parse(buffer.str());
    // at() and get() throw on a missing key or a wrong type, so one bad entry sends the whole list
    // to the catch below rather than being skipped.
    for (const auto& ch : j.at("channels")) {
      c.channels.push_back({ch.at("id").get<std::string>(), ch.at("name").get<std::string>(),
                            ch.at("description").get<std::string>(), ch.at("importance").get<int>()});
    }
    for (const auto& r : j.at("reminders")) {
      ScheduledNotification n;
      n.id = r.at("id").get<int>();
      n.channelId = r.at("channel").get<std::string>();
      n.title = r.at("title").get<std::string>();
      n.text = r.at("text").get<std::string>();
      const auto when = Clock::ParseIso(r.at("fireTime").get<std::string>());
      if (!when) throw std::runtime_error("fireTime \"" + Excerpt(r.at("fireTime").get<std::string>()) + "\" is not a date-time");
      n.fireTime = *when;
      c.reminders.push_back(n);
    }
    c.nextId = j.value("nextId", 1);
    // A new id must not match one still listed, whatever the file says: with nextId missing and
    // reminders 4 and 7 present, it goes from 1 to 5 and then to 8.
    for (const auto& r : c.reminders) c.nextId = std::max(c.nextId, r.id + 1);
  } catch (const std::exception& e) {
    // Keep the damaged list for a person to look at, start a fresh one.
    const std::string aside = FilePath() + ".damaged";
    // Moving the file away also keeps the next save from overwriting it. Pending() and Channels()
    // load too, so even a plain read can cause this rename.
    std::rename(FilePath().c_str(), aside.c_str());
    Log::Warning(FilePath() + " is damaged (" + ShortQuotes(e.what()) + "); kept as " + aside + ", starting a new list");
    // c may be half filled by now, so an empty list is returned instead.
    return Contents{};
  }
  return c;
}

bool DesktopNotificationService::SaveContents(const Contents& c) const {
  Json j;
  j["channels"] = Json::array();
  for (const auto& ch : c.channels)
    j["channels"].push_back(
        {{"id", ch.id}, {"name", ch.name}, {"description", ch.description}, {"importance", ch.importance}});
  j["reminders"] = Json::array();
  for (const auto& r : c.reminders)
    j["reminders"].push_back({{"id", r.id},
                              {"channel", r.channelId},
                              {"title", r.title},
                              {"text", r.text},
                              {"fireTime", r.fireTime.ToIso()}});
  j["nextId"] = c.nextId;
  if (ReplaceFile(FilePath(), j.dump(2) + "\n")) return true;
  Log::Warning("cannot write " + FilePath());
  return false;
}

bool DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
  Contents c = Load();
  bool found = false;
  // A known id is overwritten in place, so registering the same channel again updates it without
  // adding a duplicate.
  for (auto& ch : c.channels) {
    if (ch.id == channel.id) {
      ch = channel;
      found = true;
    }
  }
  if (!found) c.channels.push_back(channel);
  return SaveContents(c);
}

int DesktopNotificationService::Schedule(const std::string& title, const std::string& text,
                                         const LocalDateTime& fireTime, const std::string& channelId) {
  Contents c = Load();
  ScheduledNotification n{c.nextId, channelId, title, text, fireTime};
  c.reminders.push_back(n);
  // The raised counter is saved with the list, so while the file lasts an id is not handed out
  // again after its reminder is dropped.
  c.nextId = n.id + 1;
  return SaveContents(c) ? n.id : 0;
}

int DesktopNotificationService::ShowDueReminders() {
  // Nothing can show them (a headless run): they wait for the next start
  // that has a notifier rather than being dropped unseen.
  if (!present_ && notifier_.empty()) return 0;
  Contents c = Load();
  // ISO text of fixed width sorts as the date-time does.
  const std::string now = Clock::Now().ToIso();
  std::vector<ScheduledNotification> kept;
  int due = 0;
  for (const auto& r : c.reminders) {
    if (r.fireTime.ToIso() <= now) {
      ++due;
      // "--" so that a title starting with '-' is not read as an option.
      if (present_)
        present_(r.title, r.text);
      else
        SpawnProgram({notifier_, "--app-name=Timask", "--", r.title, r.text}, wait_);
    } else {
      kept.push_back(r);
    }
  }
  if (due > 0) {
    // Assigned only after the loop, which walks c.reminders. Saving after showing means that a
    // stop in between shows the reminders again at the next start instead of losing them.
    c.reminders = std::move(kept);
    SaveContents(c);
  }
  return due;
}

std::vector<ScheduledNotification> DesktopNotificationService::Pending() const { return Load().reminders; }
std::vector<NotificationChannel> DesktopNotificationService::Channels() const { return Load().channels; }

}  // namespace engine
