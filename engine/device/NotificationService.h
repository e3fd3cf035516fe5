#pragma once
// Local reminders: channels and notifications scheduled for a local date and
// time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;         // shown in the system's settings
  std::string description;
  int importance = 3;       // the platform's default importance
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  LocalDateTime fireTime;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the service's identifier of the notification, or 0 on failure.
  virtual int Schedule(const std::string& title, const std::string& text, const LocalDateTime& fireTime,
                       const std::string& channelId) = 0;
};

// Desktop: the scheduled reminders live in "reminders.json" in the data
// folder (indented, UTF-8, readable by a person). There is no background
// process, so a reminder shows at the first start after it fell due. The
// browser keeps its list the same way and shows reminders its own way.
class DesktopNotificationService : public NotificationService {
 public:
  // Shows one due reminder (title, text) in place of the notifier program.
  using Presenter = std::function<void(const std::string& title, const std::string& text)>;

  // `notifier` is the program that shows a notification (empty: none, as in
  // headless runs); tests pass their
  // own. With `waitForNotifier` each one is awaited before the next.
  explicit DesktopNotificationService(std::string dataFolder, std::string notifier = "notify-send",
                                      bool waitForNotifier = false);
  DesktopNotificationService(std::string dataFolder, Presenter present);

  bool RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const std::string& title, const std::string& text, const LocalDateTime& fireTime,
               const std::string& channelId) override;

  // Shows every reminder due by Clock::Now() through the notifier and drops
  // it from the file; returns how many fell due. A notifier program that is
  // missing is not an error: the due reminders are dropped all the same.
  // With neither a notifier nor a presenter (headless runs) nothing is
  // shown or dropped and 0 is returned: the reminders wait for the next
  // start with a window.
  int ShowDueReminders();

  std::vector<ScheduledNotification> Pending() const;
  std::vector<NotificationChannel> Channels() const;
  std::string FilePath() const;

 private:
  struct Contents {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> reminders;
    int nextId = 1;
  };
  Contents Load() const;
  bool SaveContents(const Contents& c) const;

  std::string folder_;
  std::string notifier_;
  bool wait_;
  Presenter present_;
};

}  // namespace engine
