#pragma once
// The level controller's working levels: as many as the level file holds,
// each a record of its own, made the first time it is asked for (the level
// in play, the next one when its board is built) and kept for the rest of the
// run, so that what the player changes in it (words found) stays. The
// database itself is never written.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/data/DataLevel.h"

class LevelFile;

class WorkingLevels {
 public:
  // Makes level i; may throw LevelFileError.
  using Source = std::function<std::shared_ptr<DataLevel>(std::size_t)>;

  WorkingLevels() = default;
  WorkingLevels(Source source, std::size_t count) : source_(std::move(source)), count_(count) {}
  // The levels of a level file, read from it one by one.
  static WorkingLevels Of(const LevelFile& file);
  // Independent copies of the records of `levels`, made one by one.
  static WorkingLevels CopiesOf(const std::vector<std::shared_ptr<DataLevel>>& levels);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Level i, made now when it was not yet. Empty past the last level, and
  // for a level that cannot be read (the reason is logged once).
  const std::shared_ptr<DataLevel>& operator[](std::size_t i) const;
  // The same, but past the last level throws std::out_of_range.
  const std::shared_ptr<DataLevel>& at(std::size_t i) const;
  // How many levels have been made so far.
  std::size_t made() const { return made_.size(); }

 private:
  Source source_;
  std::size_t count_ = 0;
  mutable std::unordered_map<std::size_t, std::shared_ptr<DataLevel>> made_;
};
