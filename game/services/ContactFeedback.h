#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/device/UrlOpener.h"

namespace engine {
class Text;
}

// Says on the contact page what became of a link the player pressed: that
// the messenger (or the browser) is opening it, or that this device could
// not open it. The page's links pass through it on their way to the
// platform's opener. It sits on the page's message label, so a fresh
// opening of the page starts with nothing said.
class ContactFeedback : public engine::Component {
  ENGINE_COMPONENT_NOCLONE(ContactFeedback)
 public:
  // Who really opens an address; null means the desktop's browser or messenger.
  engine::UrlOpener* platformOpener = nullptr;
  engine::Text* messageText = nullptr;  // scene-set

  // What the contact page is handed as its opener.
  engine::UrlOpener& Opener() { return reporting_; }
  // Hands the address on and tells the player what came of it.
  bool Open(const std::string& url);
  // The name the player knows a contact address by ("تلگرام"), or a plain
  // "the link" for any other.
  static std::u16string NameOf(const std::string& url);

  void OnEnable() override;
  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  class Reporting : public engine::UrlOpener {
   public:
    explicit Reporting(ContactFeedback& owner) : owner_(owner) {}
    bool Open(const std::string& url) override { return owner_.Open(url); }

   private:
    ContactFeedback& owner_;
  };
  Reporting reporting_{*this};
  std::unique_ptr<engine::DesktopUrlOpener> desktop_;
  int opened_ = 0, failed_ = 0;
};
