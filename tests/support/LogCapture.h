/*
 * Replaces the engine's log sink and copies each line into a vector that the queries scan.
 */
#pragma once
// Every engine log line while alive; the previous sink comes back after.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Nested captures must end in reverse order, since each puts back the sink it found.
  ~LogCapture() { engine::Log::SetSink(previous_); }
  // The sink holds this object's address, so the object must stay put.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(std::string_view line) const { return Count(line) > 0; }
  int Count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  bool Mentions(std::string_view part) const { return CountContaining(part) > 0; }
  int CountContaining(std::string_view part) const {
    int n = 0;
    // One per matching line, however often `part` occurs in it.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

}  // namespace testsupport
