#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <string>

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

bool OpenFile(LogState& s) {
  s.file = std::fopen(s.path.c_str(), "a");
  if (!s.file) return false;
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

void Write(std::string_view prefix, std::string_view line) {
  LogState& s = State();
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
