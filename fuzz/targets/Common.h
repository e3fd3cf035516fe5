#pragma once
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

// The readers write diagnostic lines; a run of millions keeps them quiet.
inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetSink([](std::string_view) {});
    return true;
  }();
  (void)once;
}

inline void Same(const std::string& first, const std::string& again, const char* what) {
  if (first != again) throw Finding(std::string(what) + ":\n  first: " + first + "\n  again: " + again);
}

}  // namespace fuzz
