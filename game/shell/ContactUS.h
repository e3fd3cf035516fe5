#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UrlOpener;
}

// Opens the studio's pages in outside apps: its Eitaa and Rubika pages and a
// Telegram account. The three addresses are build settings.
class ContactUS : public engine::Component {
  ENGINE_COMPONENT(ContactUS)
 public:
  // Who opens an address; null means the desktop's browser or messenger.
  engine::UrlOpener* urlOpener = nullptr;

  // Hands the address to the platform. Nothing happens in the game when no
  // app can open it.
  void OpenURL(const std::string& url);
  void OpenEitaPage();
  void OpenRobikaPage();
  void OpenTel();
};
