/*
 * Checks an address against a short list of schemes and passes it to an external program. Open()
 * calls IsOpenableUrl() first, so a refused address never reaches SpawnProgram().
 */
#include "engine/device/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/Process.h"

namespace engine {

bool IsOpenableUrl(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme;
  // Schemes are compared in lower case, so "HTTPS:" is accepted as "https".
  for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  const std::string rest = url.substr(colon + 1);
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
  if (scheme == "mailto" || scheme == "tg") return !rest.empty();
  return false;
}

DesktopUrlOpener::DesktopUrlOpener(std::string program, bool waitForExit)
    : program_(std::move(program)), wait_(waitForExit) {}

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open an address that is not http, https, mailto or tg");
    return false;
  }
  const SpawnResult r = SpawnProgram({program_, url}, wait_);
  if (!r.started) {
    Log::Warning("cannot open the address: " + program_ + " could not be started");
    return false;
  }
  // Without waiting there is no exit code to judge by, so a started program counts as success.
  return !wait_ || r.exitCode == 0;
}

}  // namespace engine
