#pragma once
// A small tmpfs on a fresh folder, for the faults of a real file system: a
// folder made read-only, a disk that fills. It is mounted in a mount
// namespace of this test process alone, so nothing stays mounted however
// the test ends. Needs the right to mount (root on this machine's CI);
// Problem() says why not when it cannot.
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace testsupport {

class SmallMount {
 public:
  SmallMount(const std::filesystem::path& at, size_t bytes) : at_(at), options_("size=" + std::to_string(bytes)) {
    std::filesystem::create_directories(at_);
    if (!PrivateMounts()) return;
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
      problem_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallMount() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;

  // Empty when mounted.
  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& path() const { return at_; }
  std::string operator/(const std::string& name) const { return (at_ / name).string(); }

  // The whole file system read-only, or writable again.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", at_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
  }

 private:
  bool PrivateMounts() {
    static std::string why = [] {
      if (::unshare(CLONE_NEWNS) != 0) return std::string("cannot have mounts of its own: ") + std::strerror(errno);
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make its mounts private: ") + std::strerror(errno);
      return std::string();
    }();
    problem_ = why;
    return why.empty();
  }

  std::filesystem::path at_;
  std::string options_;
  std::string problem_;
  bool mounted_ = false;
};

}  // namespace testsupport
