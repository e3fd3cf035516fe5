// The level file on disk: read whole into memory, replaced atomically
// through the engine's one file-replace helper.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/store/Files.h"
#include "game/data/LevelDatabaseFile.h"

int OpenLevelFileToRead(const std::string& path, uint64_t& size) {
  // Not blocking: a pipe opens at once (and is refused below) instead of
  // waiting for something to write into it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw LevelFileError(path + ": cannot open: " + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    throw LevelFileError(path + ": cannot read: " + why);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw LevelFileError(path + (S_ISDIR(info.st_mode) ? ": cannot open: it is a folder"
                                                       : ": cannot open: it is not a regular file"));
  }
  size = static_cast<uint64_t>(info.st_size);
  if (size > kMaxLevelFileBytes) {
    ::close(fd);
    ThrowLevelFileTooLarge(path, size);
  }
  ::fcntl(fd, F_SETFL, 0);
  return fd;
}

void ThrowLevelFileTooLarge(const std::string& path, uint64_t size) {
  throw LevelFileError(path + ": cannot open: it is larger than a level file can be (" + std::to_string(size) +
                       " bytes or more; at most " + std::to_string(kMaxLevelFileBytes) + ")");
}

InformtionWordsGame LoadLevelDatabase(const std::string& path) {
  uint64_t size = 0;
  const int fd = OpenLevelFileToRead(path, size);
  // Read straight into one buffer of the file's size (a big pack is several
  // megabytes); a file that is still growing is read to its end all the same,
  // up to the cap.
  std::string text;
  // One byte more than the size, so that the read that finds the end needs no
  // bigger buffer.
  if (size > 0) text.resize(static_cast<size_t>(size) + 1);
  size_t done = 0;
  for (;;) {
    // Never room for more than one byte past the cap, which is enough to
    // know it.
    if (done == text.size())
      text.resize(std::min<size_t>(std::max<size_t>(text.size() * 2, 1 << 16), kMaxLevelFileBytes + 1));
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      throw LevelFileError(path + ": cannot read: " + why);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    if (done > kMaxLevelFileBytes) {
      ::close(fd);
      ThrowLevelFileTooLarge(path, done);
    }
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
