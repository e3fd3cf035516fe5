#include "engine/routine/Routine.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Float steps of 1/60 s do not add up to round numbers exactly; a wait of
// 0.2 s must end after 12 frames, not 13.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

bool Routine::ResumeOnce() {
  handle_.resume();
  auto& p = handle_.promise();
  if (p.error) {
    std::exception_ptr e = std::exchange(p.error, nullptr);
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Log::Error(std::string("routine failed: ") + ex.what());
    } catch (...) {
      Log::Error("routine failed with an unknown error");
    }
  }
  return !handle_.done();
}

bool Routine::Begin() {
  if (!handle_ || handle_.done()) return false;
  return ResumeOnce();
}

bool Routine::Advance(float dt) {
  if (!handle_ || handle_.done()) return false;
  auto& p = handle_.promise();
  // A wait that began during this frame counts from the next one.
  if (p.waitBegan == Time::frameCount) return true;
  if (p.waitFrames > 0) {
    if (--p.waitFrames > 0) return true;
  } else {
    p.waitSeconds -= dt;
    if (p.waitSeconds > kTimeEpsilon) return true;
  }
  p.waitSeconds = 0;
  return ResumeOnce();
}

}  // namespace engine
