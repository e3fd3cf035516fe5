/*
 * Reads a level file in batches and writes one level by level, so a caller need not hold all
 * levels at once. The writer takes Add for each level in file order, then Finish; until then the
 * text sits in a temporary file and the target is untouched. LevelJson and the writer's
 * constructor both cut pieces out of what LevelDatabaseToJson writes, so they depend on its exact
 * opening, kHead.
 */
#include "tools/authoring/LevelStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "game/data/LevelDatabaseFile.h"

namespace authoring {
namespace {
constexpr std::string_view kHead = "{\"dataLevels\":[";

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}
}  // namespace

std::unique_ptr<LevelFile> OpenLevelFile(const std::string& path) { return LevelFile::Open(path, ""); }

// With 25 levels and a batch size of 10, `each` gets first = 0, 10 and 20, the last with 5 levels.
// Indices inside a batch restart at 0, so add `first` to get the file's index. The batch object is
// reused between calls.
void ForEachLevelBatch(const LevelFile& file, std::size_t batchSize,
                       const std::function<void(std::size_t, const InformtionWordsGame&)>& each) {
  if (batchSize == 0) batchSize = 1;
  InformtionWordsGame batch = file.tables();
  batch.dataLevels.clear();
  batch.dataBaseWords.clear();
  const std::size_t count = file.LevelCount();
  // A file without levels still gets one call, so the callback sees its tables.
  if (count == 0) {
    each(0, batch);
    return;
  }
  for (std::size_t first = 0; first < count; first += batchSize) {
    batch.dataLevels.clear();
    for (std::size_t i = first; i < count && i - first < batchSize; ++i) batch.dataLevels.push_back(file.ReadLevel(i));
    each(first, batch);
  }
}

std::string LevelJson(const std::shared_ptr<DataLevel>& level) {
  InformtionWordsGame one;
  one.dataLevels.push_back(level);
  const std::string text = LevelDatabaseToJson(one);
  // {"dataLevels":[LEVEL],"letterDatas":[] …: the empty tables follow it.
  const auto end = text.find("],\"letterDatas\"");
  if (text.compare(0, kHead.size(), kHead) != 0 || end == std::string::npos || end < kHead.size())
    throw std::runtime_error("the level writer wrote an unexpected text");
  return text.substr(kHead.size(), end - kHead.size());
}

LevelFileStreamWriter::LevelFileStreamWriter(const std::string& path, const InformtionWordsGame& tables)
    : path_(path) {
  InformtionWordsGame rest = tables;
  rest.dataLevels.clear();
  rest_ = LevelDatabaseToJson(rest);  // {"dataLevels":[],"letterDatas":…}
  if (rest_.compare(0, kHead.size(), kHead) != 0) throw std::runtime_error("the level writer wrote an unexpected text");
  rest_.erase(0, kHead.size());  // "],"letterDatas":…}"
  std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // In the target's own folder, so the rename in Finish stays within one file system.
  std::string tmpl = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) Fail("cannot write", path, errno);
  temp_ = name.data();
  // mkostemp creates the file readable by its owner alone, hence the wider mode. errno is saved
  // before the cleanup calls can change it.
  if (fchmod(fd, 0644) != 0 || !(out_ = fdopen(fd, "wb"))) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    Fail("cannot write", path, err);
  }
  Write(kHead);
}

// `out_` is still set only if Finish did not get as far as closing the file; the partial text is
// then dropped.
LevelFileStreamWriter::~LevelFileStreamWriter() {
  if (out_) {
    std::fclose(out_);
    ::unlink(temp_.c_str());
  }
}

void LevelFileStreamWriter::Write(std::string_view bytes) {
  if (!out_) throw std::runtime_error("cannot write " + path_ + ": the file is finished");
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) Fail("cannot write", path_, errno);
}

void LevelFileStreamWriter::Add(const std::string& levelText) {
  if (count_++ > 0) Write(",");
  Write(levelText);
}

// `rest_` begins with the bracket that closes the level array, so no level can follow it.
void LevelFileStreamWriter::Finish() {
  Write(rest_);
  std::FILE* out = out_;
  out_ = nullptr;
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  const bool written = std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
  const int err = errno;
  if (std::fclose(out) != 0 || !written) {
    ::unlink(temp_.c_str());
    Fail("cannot write", path_, written ? errno : err);
  }
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp_.c_str());
    Fail("cannot replace", path_, e);
  }
  std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (folder.empty()) folder = ".";
  // Syncing the folder makes the rename itself durable. A failure here is ignored, as the new file
  // is already in place.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace authoring
