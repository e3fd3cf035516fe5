#pragma once
// Handing a small text file to the player and taking one back: a download
// and a file picker in the browser, a file in a folder on the desktop.
#include <optional>
#include <string>

namespace engine {

class FileExchange {
 public:
  virtual ~FileExchange() = default;
  // Offers `text` as the file `name`. `where` tells the player where it went
  // (a path; empty when the platform says so itself, as a download does).
  // False with `where` naming the fault when it could not be offered.
  virtual bool Offer(const std::string& name, const std::string& text, std::string& where) = 0;
  // Asks for a file (named `name` where the platform has no picker); its
  // text comes back from TakePicked.
  virtual void Pick(const std::string& name) = 0;
  struct Picked {
    std::optional<std::string> text;  // nothing: no file, see `problem`
    std::string problem;              // empty when the player just chose none
  };
  // Nothing while the player is still choosing (or nothing was asked).
  virtual std::optional<Picked> TakePicked() = 0;
};

// The desktop's: files in one folder (the game's data folder), read and
// written whole; a written file replaces an older one of the same name.
class FolderFileExchange : public FileExchange {
 public:
  explicit FolderFileExchange(std::string folder);
  bool Offer(const std::string& name, const std::string& text, std::string& where) override;
  void Pick(const std::string& name) override;
  std::optional<Picked> TakePicked() override;

 private:
  std::string folder_;
  std::optional<Picked> picked_;
};

}  // namespace engine
