#pragma once
#include <string>

namespace engine {

// An exclusive hold on a folder for as long as this object lives (or the
// process: the system lets go of it however the process ends, SIGKILL
// included). Two games on one data folder would each overwrite the other's
// progress, so the game takes its folder before it reads or writes anything
// in it. The lock is on the folder itself: taking it creates no file.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Empty when the folder is now held by this object. When another holder
  // has it, one line naming the folder; nothing in it has been touched.
  // A file system that cannot lock at all is not a reason to refuse the
  // game: the folder is then used unlocked and Warning() says why.
  std::string TryLock(const std::string& folder);
  bool Held() const { return fd_ >= 0; }
  // Set when TryLock went on without a lock.
  const std::string& Warning() const { return warning_; }

 private:
  int fd_ = -1;
  std::string warning_;
};

}  // namespace engine
