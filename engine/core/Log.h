#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine log. Lines go to one sink: by default warnings and errors to
// standard error (everything when verbose); tests and the automation driver
// install their own sink to capture them line by line. Besides, the game
// keeps every line in a log file in its data folder, kept small by rotation.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  // Replaces the sink; returns the previous one. An empty sink restores the
  // default (standard error).
  static Sink SetSink(Sink sink);
  // The default sink echoes every line, not only warnings and errors.
  static void SetVerbose(bool verbose);

  // Appends every line, with its time, to `path`. When the file passes
  // `maxBytes` it is renamed `path`.1 (replacing an older one) and a new one
  // starts, so the log never holds much more than twice that. An empty path
  // stops. Returns false (and keeps no file) when the file cannot be opened.
  static bool KeepInFile(const std::string& path, std::size_t maxBytes = 1024 * 1024);
};

}  // namespace engine
