#include "game/services/ContactFeedback.h"

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Graphic.h"

std::u16string ContactFeedback::NameOf(const std::string& url) {
  if (url == buildsettings::kContactEitaa) return u"ایتا";
  if (url == buildsettings::kContactRubika) return u"روبیکا";
  if (url == buildsettings::kContactTelegram) return u"تلگرام";
  return u"پیوند";
}

bool ContactFeedback::Open(const std::string& url) {
  if (!platformOpener && !desktop_) desktop_ = std::make_unique<engine::DesktopUrlOpener>();
  engine::UrlOpener& opener = platformOpener ? *platformOpener : *desktop_;
  const bool ok = opener.Open(url);
  // The opener hands the address on and returns; the app it starts opens
  // the page in its own time, so the page says it is on its way.
  ok ? ++opened_ : ++failed_;
  if (!ok) engine::Log::Warning("contact link not opened: " + url);
  if (messageText) {
    messageText->text = engine::ShapePersian(ok ? NameOf(url) + u" باز می‌شود…" : NameOf(url) + u" روی این دستگاه باز نشد");
    messageText->color = ok ? engine::Color{0.05f, 0.45f, 0.2f, 1} : engine::Color{0.75f, 0.1f, 0.1f, 1};
  }
  return ok;
}

void ContactFeedback::OnEnable() {
  if (messageText) messageText->text.clear();
}

void ContactFeedback::WriteState(nlohmann::ordered_json& out) const {
  out["opened"] = opened_;
  out["failed"] = failed_;
}
