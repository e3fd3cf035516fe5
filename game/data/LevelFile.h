#pragma once
// A level file as the game reads it: the tables at once, a level only when it
// is asked for, the dictionary never (no game code uses it).
//
// Where every level lies in the file is found by reading the file once; that
// index is kept in a folder of the player's data, with the file's size, times
// and inode, so a later start on the same file reads the index, the tables
// and the level it shows instead of every level. A file that has changed in
// any of those is indexed again. Indexing checks every level, so a bad file
// is refused at start with the same message as LoadLevelDatabase gives.
// The levels are checked in place as the file is read, a buffer at a time
// split between threads (LevelFileScan.h), with no record made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/InformtionWordsGame.h"
#include "game/data/LevelDatabaseFile.h"

class LevelFile {
 public:
  // `indexFolder` keeps the index between runs (made when missing); empty
  // indexes the file afresh every time. Throws LevelFileError naming the
  // file and its first problem.
  static std::unique_ptr<LevelFile> Open(const std::string& path, const std::string& indexFolder);
  ~LevelFile();
  LevelFile(const LevelFile&) = delete;
  LevelFile& operator=(const LevelFile&) = delete;

  const std::string& path() const { return path_; }
  // Every table of the file but the levels and the dictionary, which stay
  // empty. The board trims its geometry rows here as the asset allows.
  InformtionWordsGame& tables() { return tables_; }
  const InformtionWordsGame& tables() const { return tables_; }
  std::size_t LevelCount() const;
  // A new record of level i, read from the file now. Throws LevelFileError
  // past the last level, or when the file no longer holds the level it
  // indexed (it was changed in place while the game ran); the index is then
  // dropped, so the next start indexes the file again.
  std::shared_ptr<DataLevel> ReadLevel(std::size_t i) const;
  // The text of level i as the file holds it (a file read whole: as the
  // writer writes it), for a tool that copies levels over unchanged. Throws
  // as ReadLevel does.
  std::string LevelText(std::size_t i) const;
  // The dictionary ("dataBaseWords"), read from the file now; the game never
  // asks for it, the makers' tools do.
  std::vector<std::u16string> ReadDictionary() const;

  // How this run found its levels.
  enum class Source { kKeptIndex, kNewIndex, kWholeFile };
  Source source() const { return source_; }
  // Where the index of `path` is kept in `indexFolder`.
  static std::string IndexPath(const std::string& path, const std::string& indexFolder);

 private:
  struct Range {
    uint64_t offset;
    uint32_t length;
    uint32_t hash;
  };
  struct Identity {
    uint64_t size = 0, inode = 0, device = 0;
    int64_t mtimeNs = 0, ctimeNs = 0;
    bool operator==(const Identity&) const = default;
  };

  LevelFile() = default;
  bool ReadIndex(const std::string& indexPath);
  std::string IndexBytes(const std::string& tablesJson) const;
  bool Index(std::string& tablesJson);
  bool ReadBytes(uint64_t offset, std::string& text) const;

  std::string path_;
  std::string indexPath_;
  int fd_ = -1;
  Identity identity_;
  Source source_ = Source::kWholeFile;
  InformtionWordsGame tables_;
  std::vector<Range> levels_;
  Range dictionary_{};  // length 0: none, or an empty one
  // A file that could only be read whole (one the quick reader is not sure
  // of): its levels, copied out one by one.
  std::unique_ptr<InformtionWordsGame> whole_;
};
