#pragma once
// A level file taken a level at a time, so that a tool over a pack of a
// hundred thousand levels holds a batch of them, never the whole file: the
// levels read through the game's index of the file (LevelFile), a file
// written level by level.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "game/data/InformtionWordsGame.h"
#include "game/data/LevelFile.h"

namespace authoring {

// The file opened for a tool: indexed afresh, nothing kept. Throws
// LevelFileError with the reader's message for a bad file.
std::unique_ptr<LevelFile> OpenLevelFile(const std::string& path);

// Calls `each` with the file's tables and levels [first, first + count), a
// batch of at most `batchSize` levels at a time (the dictionary is left
// out). No level is visited twice; a file with no levels gives one empty
// batch.
void ForEachLevelBatch(const LevelFile& file, std::size_t batchSize,
                       const std::function<void(std::size_t first, const InformtionWordsGame& batch)>& each);

// Writes a level file level by level: the text is what SaveLevelDatabase
// writes for the same records when the levels given are the writer's own
// text. It replaces `path` only at Finish (a temporary file beside it,
// synced, renamed over it); one not finished is removed.
class LevelFileStreamWriter {
 public:
  // `tables`: everything but the levels, the dictionary included.
  LevelFileStreamWriter(const std::string& path, const InformtionWordsGame& tables);
  ~LevelFileStreamWriter();
  LevelFileStreamWriter(const LevelFileStreamWriter&) = delete;
  LevelFileStreamWriter& operator=(const LevelFileStreamWriter&) = delete;

  // One level's JSON object (LevelFile::LevelText, or LevelJson).
  void Add(const std::string& levelText);
  void Finish();

 private:
  void Write(std::string_view bytes);
  std::string path_, temp_, rest_;
  std::FILE* out_ = nullptr;
  std::size_t count_ = 0;
};

// The JSON object of one level, as the writer writes it inside "dataLevels".
std::string LevelJson(const std::shared_ptr<DataLevel>& level);

}  // namespace authoring
