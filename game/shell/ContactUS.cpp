/*
 * Passes fixed addresses from the build settings to OpenURL, which uses urlOpener or, when that is
 * null, a desktop opener built on first use and shared afterwards.
 */
#include "game/shell/ContactUS.h"

#include "BuildSettings.h"
#include "engine/device/UrlOpener.h"

namespace {

engine::UrlOpener& DesktopOpener() {
  static engine::DesktopUrlOpener opener;
  return opener;
}

}  // namespace

void ContactUS::OpenURL(const std::string& url) {
  engine::UrlOpener& opener = urlOpener ? *urlOpener : DesktopOpener();
  opener.Open(url);
}

void ContactUS::OpenEitaPage() { OpenURL(buildsettings::kContactEitaa); }

void ContactUS::OpenRobikaPage() { OpenURL(buildsettings::kContactRubika); }

void ContactUS::OpenTel() { OpenURL(buildsettings::kContactTelegram); }
