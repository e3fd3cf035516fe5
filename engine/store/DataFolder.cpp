/*
 * Works out where the game keeps its files, from the XDG variables first and the user's home
 * folder after that. ResolveDataFolder also creates the folder, while HeldSavesElsewhere only
 * builds a path.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

std::string HomeFolder() {
  // An empty HOME counts as unset and falls through to the user database.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  throw std::runtime_error("cannot find the data folder: HOME is not set and the user has no home folder");
}

}  // namespace

std::string HeldSavesElsewhere(const std::string& dataFolder) {
  std::filesystem::path folder;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    folder = std::filesystem::path(xdg) / "timask";
  else
    folder = std::filesystem::path(HomeFolder()) / ".local" / "state" / "timask";
  // One file per data folder (FNV-1a of its absolute path), so that two
  // folders never take each other's saves.
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dataFolder, ec);
  // Without an absolute form the path is hashed as given, so a name still results.
  if (ec) absolute = dataFolder;
  std::uint64_t hash = 14695981039346656037ull;
  // Normalizing first gives "/a/./b" and "/a/b" the same file name; symbolic links are not
  // followed. The unsigned char keeps bytes of 0x80 and up from being sign-extended into the hash.
  for (const unsigned char c : absolute.lexically_normal().string()) hash = (hash ^ c) * 1099511628211ull;
  char name[64];
  // Padding to 16 hex digits keeps every name at 32 characters, well within the buffer.
  std::snprintf(name, sizeof name, "held-saves-%016llx.json", static_cast<unsigned long long>(hash));
  return (folder / name).string();
}

std::string ResolveDataFolder(const std::string& overrideDir) {
  std::filesystem::path folder;
  if (!overrideDir.empty()) {
    folder = overrideDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    folder = std::filesystem::path(xdg) / "timask";
  } else {
    folder = std::filesystem::path(HomeFolder()) / ".local" / "share" / "timask";
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The second test catches a path that exists without being a folder even when no error was
  // reported.
  if (ec || !std::filesystem::is_directory(folder))
    throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                             (ec ? ec.message() : "a file of that name is in the way"));
  return folder.string();
}

}  // namespace engine
