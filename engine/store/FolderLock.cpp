/*
 * Holds a folder through an flock on its own descriptor, kept in fd_ until the object is
 * destroyed. TryLock may be called again: once held, it returns at once.
 */
#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor lets go of the lock
}

std::string FolderLock::TryLock(const std::string& folder) {
  if (fd_ >= 0) return "";
  warning_.clear();
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open the data folder " + folder + ": " + std::strerror(errno);
  int rc;
  do {
    // LOCK_NB reports a folder in use as EWOULDBLOCK instead of waiting for the other holder.
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    fd_ = fd;
    return "";
  }
  const int err = errno;
  close(fd);
  if (err == EWOULDBLOCK)
    return "the data folder " + folder + " is in use by another game; close that one first";
  // fd_ stays -1 here, so Held() is false although the empty result lets the game go on.
  warning_ = "cannot lock the data folder " + folder + " (" + std::strerror(err) +
             "): a second game on it would not be stopped";
  return "";
}

}  // namespace engine
