#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine log: one sink. By default lines go to standard error; tests and
// the automation driver install their own sink to capture them line by line.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
