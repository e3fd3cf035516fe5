/*
 * Keeps one listener for the whole process, which NotifyDurableWrite calls directly, or skips when
 * none is set.
 */
#include "engine/store/DurableWrite.h"

#include <utility>

namespace engine {
namespace {
std::function<void()>& Listener() {
  static std::function<void()> listener;
  return listener;
}
}  // namespace

void SetDurableWriteListener(std::function<void()> listener) { Listener() = std::move(listener); }

void NotifyDurableWrite() {
  if (Listener()) Listener()();
}

}  // namespace engine
