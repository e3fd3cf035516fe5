#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/text/Utf.h"

namespace engine {
namespace {
struct LogState {
  Log::Sink sink;
  bool verbose = false;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t maxBytes = 0;
  std::size_t written = 0;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& State() {
  static LogState state;
  return state;
}

// A line longer than this is cut, with its size, wherever it goes: one bad
// value must not make the log (or the console) as big as itself.
constexpr std::size_t kLineChars = 2000;

// The log is opened where it is, never through a link: a link put in its
// place is replaced by a file of our own, as every file the game writes is.
// Anything else that is not a plain file there (a pipe would block the
// game) is not written to.
bool OpenFile(LogState& s) {
  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ELOOP && ::unlink(s.path.c_str()) != 0) return false;
  }
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);
  s.file = ::fdopen(fd, "a");
  if (!s.file) {
    ::close(fd);
    return false;
  }
  std::fseek(s.file, 0, SEEK_END);
  const long size = std::ftell(s.file);
  s.written = size > 0 ? static_cast<std::size_t>(size) : 0;
  return true;
}

void ToFile(LogState& s, std::string_view prefix, std::string_view line) {
  if (!s.file) return;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  const int n = std::fprintf(s.file, "%s%.*s%.*s\n", stamp, static_cast<int>(prefix.size()), prefix.data(),
                             static_cast<int>(line.size()), line.data());
  std::fflush(s.file);
  if (n > 0) s.written += static_cast<std::size_t>(n);
  if (s.written < s.maxBytes) return;
  std::fclose(s.file);
  s.file = nullptr;
  std::rename(s.path.c_str(), (s.path + ".1").c_str());
  OpenFile(s);
}

void Write(std::string_view prefix, std::string_view whole) {
  LogState& s = State();
  std::string cut;
  std::string_view line = whole;
  if (whole.size() > kLineChars) {
    cut = Excerpt(whole, kLineChars);
    line = cut;
  }
  ToFile(s, prefix, line);
  if (s.sink) {
    s.sink(line);
    return;
  }
  if (!s.verbose && prefix.empty()) return;
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
               static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warning(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }
Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(State().sink);
  State().sink = std::move(sink);
  return old;
}
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

bool Log::KeepInFile(const std::string& path, std::size_t maxBytes) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  s.maxBytes = maxBytes;
  if (path.empty()) return true;
  return OpenFile(s);
}

}  // namespace engine
