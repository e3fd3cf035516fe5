/*
 * Hands a screenshot request to the pluggable screenshotter, or fails with a message when none is
 * set.
 */
#include "engine/backend/null/NullBackend.h"

namespace engine {
bool NullBackend::SaveScreenshot(Scene& scene, const std::string& path, std::string& error) {
  if (!screenshotter) {
    error = "screenshots need the window backend, which this build does not have";
    return false;
  }
  return screenshotter(scene, outputWidth, outputHeight, path, error);
}
}  // namespace engine
