/*
 * Builds level records on first access through a source function and caches them by index, so
 * later calls return the same object.
 */
#include "game/data/WorkingLevels.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/data/DeepCopy.h"
#include "game/data/LevelFile.h"

WorkingLevels WorkingLevels::Of(const LevelFile& file) {
  // Only a pointer is captured, so the file must outlive this object; the same holds for the
  // vector in CopiesOf.
  const LevelFile* levels = &file;
  return WorkingLevels([levels](std::size_t i) { return levels->ReadLevel(i); }, file.LevelCount());
}

WorkingLevels WorkingLevels::CopiesOf(const std::vector<std::shared_ptr<DataLevel>>& levels) {
  const auto* list = &levels;
  return WorkingLevels([list](std::size_t i) { return i < list->size() ? DeepCopyGraph((*list)[i]) : nullptr; },
                       levels.size());
}

const std::shared_ptr<DataLevel>& WorkingLevels::operator[](std::size_t i) const {
  static const std::shared_ptr<DataLevel> kNone;
  if (i >= count_) return kNone;
  if (auto it = made_.find(i); it != made_.end()) return it->second;
  std::shared_ptr<DataLevel> level;
  try {
    if (source_) level = source_(i);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("level ") + std::to_string(i) + " cannot be read: " + e.what());
  }
  // A failed level is stored as null too, so it is neither retried nor logged again. References
  // into an unordered_map survive rehashing, so those returned earlier stay valid.
  return made_.emplace(i, std::move(level)).first->second;
}

const std::shared_ptr<DataLevel>& WorkingLevels::at(std::size_t i) const {
  if (i >= count_) throw std::out_of_range("level " + std::to_string(i) + " of " + std::to_string(count_));
  return (*this)[i];
}
