#pragma once
// Opening a web page or a messenger link in the system.
#include <string>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address was refused or could not be handed on.
  virtual bool Open(const std::string& url) = 0;
};

// True for http://, https://, mailto: and tg: addresses without spaces or
// control characters; everything else (file:, javascript:, a bare path, an
// option-like "-x") is refused.
bool IsOpenableUrl(const std::string& url);

// Desktop: hands the address to `xdg-open` as its one argument.
class DesktopUrlOpener : public UrlOpener {
 public:
  // `program` and `waitForExit` exist for tests and tools; the game uses
  // the defaults. When waiting, success also needs exit code 0.
  explicit DesktopUrlOpener(std::string program = "xdg-open", bool waitForExit = false);
  bool Open(const std::string& url) override;

 private:
  std::string program_;
  bool wait_;
};

}  // namespace engine
