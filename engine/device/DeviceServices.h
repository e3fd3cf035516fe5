#pragma once
// The device services a platform hands to the game, for those it does its
// own way. An empty member means the desktop's.
#include <functional>

#include "engine/device/NotificationService.h"

namespace engine {

class Clipboard;
class FileExchange;
class StoreSignIn;
class UrlOpener;

struct DeviceServices {
  UrlOpener* urlOpener = nullptr;       // contact links; not owned
  StoreSignIn* storeSignIn = nullptr;   // the store account's sign-in; not owned
  DesktopNotificationService::Presenter showReminder;  // a reminder that fell due
  Clipboard* clipboard = nullptr;       // none: the game shows the text to copy by hand; not owned
  FileExchange* files = nullptr;        // none: files in the data folder; not owned
  std::function<void()> buzz;           // a short vibration (a found word); empty: none
  std::function<bool()> prefersLessMotion;  // the system asks for less motion; empty: it does not
};

}  // namespace engine
