// The level file on disk: read whole into memory, replaced atomically
// through the engine's one file-replace helper.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/store/Files.h"
#include "game/data/LevelDatabaseFile.h"

InformtionWordsGame LoadLevelDatabase(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw LevelFileError(path + ": cannot open: it is a folder");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw LevelFileError(path + ": cannot open: " + std::strerror(errno));
  // Read straight into one buffer of the file's size (a big pack is several
  // megabytes); a file that is still growing is read to its end all the same.
  std::string text;
  struct stat info {};
  // One byte more than the size, so that the read that finds the end needs no
  // bigger buffer.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) text.resize(static_cast<size_t>(info.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == text.size()) text.resize(std::max<size_t>(text.size() * 2, 1 << 16));
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      throw LevelFileError(path + ": cannot read: " + why);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(done);
  return LevelDatabaseFromJson(text, path);
}

void SaveLevelDatabase(const InformtionWordsGame& db, const std::string& path, int indent) {
  std::string text = LevelDatabaseToJson(db, indent);
  if (indent >= 0) text += '\n';
  // A level pack is shipped and shared: readable by all, like any asset.
  try {
    engine::WriteFileAtomically(path, text, 0644);
  } catch (const std::runtime_error& e) {
    throw LevelFileError(e.what());
  }
}
