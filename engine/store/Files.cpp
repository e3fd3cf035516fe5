/*
 * Replaces, removes and reads whole files with direct system calls. Writing goes through a
 * temporary file, a sync, a rename and a sync of the folder, in that order; removal likewise syncs
 * the folder. Both then call NotifyDurableWrite, so the listener hears only of changes that have
 * reached the disk.
 */
#include "engine/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/store/DurableWrite.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // In the target's own folder, because rename cannot cross file systems; "save.json" gets a
  // temporary name such as ".save.json.tmp-" plus six characters.
  std::string tmpl = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp writes the chosen name back into its argument, so it needs a writable buffer with a
  // terminating zero.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');

  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) Fail("cannot write", path, errno);
  const std::string tmp(name.data());
  // Takes the error as an argument so that errno is read before close and unlink can change it.
  auto abandon = [&](int err) {
    close(fd);
    unlink(tmp.c_str());
    Fail("cannot write", path, err);
  };

  // mkostemp makes the file for its owner only; widen it when asked.
  if (mode != 0600 && fchmod(fd, mode) != 0) abandon(errno);
  size_t done = 0;
  // write may take fewer bytes than asked, so done tracks the progress; an interrupted call is
  // simply repeated.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    done += static_cast<size_t>(n);
  }
  // Must come before the rename, or a crash could leave the new name on contents that never
  // reached the disk.
  if (fsync(fd) != 0) abandon(errno);
  // A late write error can show up here. abandon is not used, as it would close the descriptor a
  // second time.
  if (close(fd) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    Fail("cannot write", path, err);
  }
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    Fail("cannot replace", path, err);
  }
  // The rename is only durable once the folder entry itself is synced.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Fail("cannot sync the folder of", path, errno);
  const int rc = fsync(dir);
  const int err = errno;
  close(dir);
  if (rc != 0) Fail("cannot sync the folder of", path, err);
  NotifyDurableWrite();
}

bool RemoveFileDurably(const std::string& path) {
  if (unlink(path.c_str()) != 0) {
    // Nothing was changed, so neither the sync nor the listener is needed.
    if (errno == ENOENT) return false;
    Fail("cannot remove", path, errno);
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Fail("cannot sync the folder of", path, errno);
  const int rc = fsync(dir);
  const int err = errno;
  close(dir);
  if (rc != 0) Fail("cannot sync the folder of", path, err);
  NotifyDurableWrite();
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Not blocking: a pipe put where a file should be opens at once, to be
  // refused below, instead of waiting for something to write into it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot read", path, errno);
  }
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Asks again to tell a failed fstat from a wrong kind of file, which sets no errno: a folder
    // becomes EISDIR, other kinds EINVAL.
    const int err = fstat(fd, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    close(fd);
    Fail("cannot read", path, err);
  }
  // Clears O_NONBLOCK, which was wanted only for the open.
  fcntl(fd, F_SETFL, 0);
  // Straight into the text, sized by the file; a file that has grown since
  // gets the rest appended.
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  char more[4096];
  while (true) {
    // Once the text is full, reads go to the side buffer, which is also how the end is noticed. A
    // file sized at 10 that has grown to 14 gives 10 bytes in place, then 4 appended.
    const bool inPlace = got < out.size();
    const ssize_t n = inPlace ? read(fd, out.data() + got, out.size() - got) : read(fd, more, sizeof more);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      close(fd);
      Fail("cannot read", path, err);
    }
    if (n == 0) break;
    if (!inPlace) out.append(more, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
  // Cuts the zero padding left over when the file shrank after its size was taken.
  out.resize(got);
  close(fd);
  return out;
}

}  // namespace engine
