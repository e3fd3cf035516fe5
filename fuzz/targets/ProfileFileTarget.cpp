#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/serial/NrbfString.h"
#include "fuzz/targets/Common.h"
#include "game/save/ProfileSaverBinary.h"

namespace fuzz {
namespace {

// A folder of our own for "save.data", on the memory file system when
// there is one; removed when the program ends.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/timask-fuzz-profile-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    ProfileSaverBinary::UseDataFolder(tmpl);
    static struct Remove {
      std::string path;
      ~Remove() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } remove{tmpl};
    return tmpl;
  }();
  return folder;
}

void WriteFile(const std::string& bytes) {
  FILE* f = std::fopen((Folder() + "/save.data").c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

// The file as the game reads it; a profile that loads is saved and loaded
// again and must come back equal.
void ProfileFile(std::string_view bytes) {
  QuietLog();
  if (bytes.empty()) return;
  const std::string rest(bytes.substr(1));
  switch (static_cast<unsigned char>(bytes[0]) % 3) {
    case 0:
      WriteFile(rest);
      break;
    case 1:
      WriteFile(engine::WriteNrbfString(rest));
      break;
    default:
      WriteFile(engine::WriteNrbfString(ProfileSaverBinary::EncryptString(ProfileSaverBinary::key, rest)));
      break;
  }
  ProfileSaverBinary profile;
  std::optional<ProfileItems> first;
  try {
    first = profile.Load();
  } catch (const ProfileFileError&) {
    return;  // the game sets such a file aside and starts afresh
  }
  if (!first) throw Finding("a profile file that is there loads as no file");
  profile.Save(*first);
  std::optional<ProfileItems> second;
  try {
    second = profile.Load();
  } catch (const ProfileFileError& e) {
    throw Finding(std::string("a saved profile is refused: ") + e.what());
  }
  if (!second) throw Finding("a saved profile is gone");
  Same(ProfileSaverBinary::ToJson(*first), ProfileSaverBinary::ToJson(*second),
       "a profile does not read back as saved");
}

}  // namespace fuzz
