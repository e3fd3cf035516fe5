#include "game/data/LevelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "game/data/DeepCopy.h"
#include "game/data/LevelFileScan.h"

namespace {

// Bumped whenever the layout below changes; an index of another version is
// made again.
constexpr std::string_view kMagic = "timask level index 3\n";
// Levels are checked a buffer at a time, each buffer split between threads.
constexpr size_t kChunk = size_t{8} << 20;

uint64_t Hash64(std::string_view bytes) { return levelscan::Hash64(bytes.data(), bytes.size()); }

uint32_t Hash32(std::string_view bytes) { return levelscan::LevelHash(bytes.data(), bytes.size()); }

// Threads that check the levels of a new file; the reading itself is one.
unsigned CheckingThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n > 8 ? 8 : n;
}

// The file read front to back a chunk at a time, so that indexing a big file
// never holds it whole.
class Scanner {
 public:
  // `size` is the file's size when it was opened: a small file (a short
  // pack, a tutorial) gets a buffer of its own size, not a whole chunk. A
  // file that grew since is still read to its end, the buffer refilled.
  Scanner(int fd, const std::string& path, uint64_t size)
      : fd_(fd),
        path_(path),
        buffer_(static_cast<size_t>(std::clamp<uint64_t>(size + 1, 4096, kChunk))),
        p_(buffer_.data()),
        end_(buffer_.data()) {}

  // The byte at hand, or -1 at the end of the file.
  int Peek() {
    if (p_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(*p_);
  }
  void Advance() { ++p_; }
  uint64_t Offset() const { return base_ + static_cast<uint64_t>(p_ - buffer_.data()); }
  // What is read and not yet passed over.
  const char* data() const { return p_; }
  size_t available() const { return static_cast<size_t>(end_ - p_); }
  void Skip(size_t n) { p_ += n < available() ? n : available(); }

  // Reads on, keeping what is not passed over yet (the buffer grows when it
  // holds nothing else); false at the end of the file.
  bool More() {
    const size_t kept = available();
    base_ += static_cast<uint64_t>(p_ - buffer_.data());
    std::memmove(buffer_.data(), p_, kept);
    if (kept == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    p_ = buffer_.data();
    end_ = p_ + kept;
    const size_t n = Read(buffer_.data() + kept, buffer_.size() - kept);
    end_ += n;
    return n > 0;
  }

  void SkipSpace() {
    for (int c = Peek(); c == ' ' || c == '\n' || c == '\r' || c == '\t'; c = Peek()) Advance();
  }

  // A member name with no escape in it (any other is left to the full reader).
  bool Name(std::string& out) {
    if (Peek() != '"') return false;
    Advance();
    out.clear();
    for (int c = Peek(); c != '"'; c = Peek()) {
      if (c < 0 || c == '\\' || c < 0x20) return false;
      out += static_cast<char>(c);
      Advance();
    }
    Advance();
    return true;
  }

  // Appends one value to `out` as it stands in the file. Only strings and
  // brackets are followed here; what is copied is checked by the parser.
  bool CopyValue(std::string& out) {
    const int first = Peek();
    if (first < 0) return false;
    if (first == '"' || first == '{' || first == '[') return CopyNested(out);
    // A number or a literal runs to the next delimiter.
    for (int c = Peek(); c >= 0 && c != ',' && c != '}' && c != ']' && c != ' ' && c != '\n' && c != '\r' && c != '\t';
         c = Peek()) {
      out += static_cast<char>(c);
      Advance();
    }
    return true;
  }

 private:
  bool Fill() {
    base_ += static_cast<uint64_t>(end_ - buffer_.data());
    p_ = end_ = buffer_.data();
    const size_t n = Read(buffer_.data(), buffer_.size());
    end_ = buffer_.data() + n;
    return n > 0;
  }

  // One read of at most `room` bytes, and never of more than one byte past
  // the cap of a level file (a file that grows as it is read is refused
  // there); 0 at the end of the file.
  size_t Read(char* to, size_t room) {
    const uint64_t left = kMaxLevelFileBytes + 1 - read_;
    if (room > left) room = static_cast<size_t>(left);
    for (;;) {
      const ssize_t n = ::read(fd_, to, room);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw LevelFileError(path_ + ": cannot read: " + std::strerror(errno));
      read_ += static_cast<uint64_t>(n);
      if (read_ > kMaxLevelFileBytes) ThrowLevelFileTooLarge(path_, read_);
      return static_cast<size_t>(n);
    }
  }

  bool CopyNested(std::string& out) {
    int depth = 0;
    bool inString = false, escape = false;
    for (;;) {
      if (p_ == end_ && !Fill()) return false;
      const char* q = p_;
      for (; q < end_; ++q) {
        const char b = *q;
        if (inString) {
          if (escape)
            escape = false;
          else if (b == '\\')
            escape = true;
          else if (b == '"')
            inString = false;
          else
            continue;
          if (!inString && depth == 0) {  // a lone string ends here
            ++q;
            out.append(p_, static_cast<size_t>(q - p_));
            p_ = q;
            return true;
          }
        } else if (b == '"') {
          inString = true;
        } else if (b == '{' || b == '[') {
          ++depth;
        } else if (b == '}' || b == ']') {
          if (--depth <= 0) {
            ++q;
            out.append(p_, static_cast<size_t>(q - p_));
            p_ = q;
            return depth == 0;
          }
        }
      }
      out.append(p_, static_cast<size_t>(q - p_));
      p_ = q;
    }
  }

  int fd_;
  const std::string& path_;
  std::vector<char> buffer_;
  const char* p_;
  const char* end_;
  uint64_t base_ = 0;
  uint64_t read_ = 0;  // bytes read from the file so far
};

// The one level of `text` (a level's object as it stands in the file), or
// nothing when it does not read as a level.
std::shared_ptr<DataLevel> LevelOf(std::string_view text, const std::string& path) {
  std::string doc;
  doc.reserve(text.size() + 20);
  doc += "{\"dataLevels\":[";
  doc += text;
  doc += "]}";
  try {
    InformtionWordsGame db = LevelDatabaseFromJson(doc, path);
    if (db.dataLevels.size() == 1) return std::move(db.dataLevels[0]);
  } catch (const LevelFileError&) {
  }
  return nullptr;
}

// ---- the index file --------------------------------------------------------

class Writer {
 public:
  void Bytes(std::string_view b) { out_ += b; }
  template <class T>
  void Number(T v) {
    out_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void Text(std::string_view t) {
    Number<uint64_t>(t.size());
    Bytes(t);
  }
  std::string Finish() {
    Number<uint64_t>(Hash64(out_));
    return std::move(out_);
  }

 private:
  std::string out_;
};

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool Bytes(std::string_view expected) {
    if (bytes_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }
  template <class T>
  bool Number(T& v) {
    if (bytes_.size() - at_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  bool Raw(void* to, size_t n) {
    if (bytes_.size() - at_ < n) return false;
    if (n) std::memcpy(to, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  bool Text(std::string_view& t) {
    uint64_t n;
    if (!Number(n) || n > bytes_.size() - at_) return false;
    t = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

std::string LevelFile::IndexPath(const std::string& path, const std::string& indexFolder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  char name[40];
  std::snprintf(name, sizeof name, "levels-%016llx.index",
                static_cast<unsigned long long>(Hash64(absolute.lexically_normal().string())));
  return (std::filesystem::path(indexFolder) / name).string();
}

std::unique_ptr<LevelFile> LevelFile::Open(const std::string& path, const std::string& indexFolder) {
  std::unique_ptr<LevelFile> file(new LevelFile);
  file->path_ = path;
  uint64_t size = 0;  // fstat below gives the rest of the file's identity
  file->fd_ = OpenLevelFileToRead(path, size);
  struct stat info {};
  if (::fstat(file->fd_, &info) != 0) throw LevelFileError(path + ": cannot read: " + std::strerror(errno));
  file->identity_ = {static_cast<uint64_t>(info.st_size), static_cast<uint64_t>(info.st_ino),
                     static_cast<uint64_t>(info.st_dev),
                     int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
                     int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec};

  if (!indexFolder.empty()) {
    file->indexPath_ = IndexPath(path, indexFolder);
    if (file->ReadIndex(file->indexPath_)) {
      file->source_ = Source::kKeptIndex;
      return file;
    }
  }

  std::string tablesJson;
  if (!file->Index(tablesJson)) {
    // Something in the file is out of the ordinary: the whole reader decides,
    // and names the first problem when there is one.
    file->levels_.clear();
    file->whole_ = std::make_unique<InformtionWordsGame>(LoadLevelDatabase(path));
    InformtionWordsGame& whole = *file->whole_;
    std::vector<std::u16string>().swap(whole.dataBaseWords);
    file->tables_.letterDatas = whole.letterDatas;
    file->tables_.dataArrangementOfWordsInTheGames = whole.dataArrangementOfWordsInTheGames;
    file->tables_.dataSeasons = whole.dataSeasons;
    file->tables_.dataBankWords = whole.dataBankWords;
    file->tables_.dataAdditionalWords = whole.dataAdditionalWords;
    file->source_ = Source::kWholeFile;
    return file;
  }
  file->source_ = Source::kNewIndex;
  if (!file->indexPath_.empty()) {
    try {
      std::filesystem::create_directories(indexFolder);
      engine::WriteFileAtomically(file->indexPath_, file->IndexBytes(tablesJson));
    } catch (const std::exception& e) {
      engine::Log::Warning(path + ": the level index is not kept (" + e.what() + "); the next start reads the file again");
    }
  }
  return file;
}

LevelFile::~LevelFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t LevelFile::LevelCount() const { return whole_ ? whole_->dataLevels.size() : levels_.size(); }

bool LevelFile::Index(std::string& tablesJson) {
  if (::lseek(fd_, 0, SEEK_SET) != 0) throw LevelFileError(path_ + ": cannot read: " + std::strerror(errno));
  Scanner in(fd_, path_, identity_.size);
  // Everything but the levels, in the file's order, to be read as a file of
  // its own; the levels are checked one by one as they come.
  std::string skeleton = "{";
  bool levelsSeen = false, dictionarySeen = false;
  std::string name;
  in.SkipSpace();
  if (in.Peek() != '{') return false;
  in.Advance();
  in.SkipSpace();
  if (in.Peek() == '}') {
    in.Advance();
  } else {
    for (bool first = true;; first = false) {
      in.SkipSpace();
      if (!in.Name(name)) return false;
      in.SkipSpace();
      if (in.Peek() != ':') return false;
      in.Advance();
      in.SkipSpace();
      if (!first) skeleton += ',';
      skeleton += '"';
      skeleton += name;
      skeleton += "\":";
      if (name == "dataLevels") {
        if (levelsSeen || in.Peek() != '[') return false;
        levelsSeen = true;
        in.Advance();
        skeleton += "[]";
        in.SkipSpace();
        if (in.Peek() == ']') {
          in.Advance();
        } else {
          // Checked in place, a buffer at a time.
          const unsigned threads = CheckingThreads();
          std::vector<levelscan::Found> found;
          for (;;) {
            found.clear();
            const levelscan::Run run = levelscan::Levels(in.data(), in.available(), 0, threads, found);
            for (const levelscan::Found& f : found) {
              if (f.length > UINT32_MAX) return false;
              levels_.push_back({in.Offset() + f.offset, static_cast<uint32_t>(f.length), f.hash});
            }
            if (run.scan == levelscan::Scan::kRefused) return false;
            in.Skip(run.next);
            if (run.scan == levelscan::Scan::kOk) break;
            if (!in.More()) return false;  // the file ends inside a level
          }
          in.Advance();  // the ']'
        }
      } else if (name == "dataBaseWords" && in.Peek() == '[') {
        // The game never reads the dictionary: it is checked where it lies
        // and only its place kept, for the makers' tools.
        if (dictionary_.length || dictionarySeen) return false;
        dictionarySeen = true;
        const uint64_t at = in.Offset();
        for (;;) {
          size_t end = 0;
          const levelscan::Scan scan = levelscan::StringArray(in.data(), in.available(), 0, &end);
          if (scan == levelscan::Scan::kRefused) return false;
          if (scan == levelscan::Scan::kOk) {
            if (end > UINT32_MAX) return false;
            dictionary_ = {at, static_cast<uint32_t>(end), Hash32(std::string_view(in.data(), end))};
            in.Skip(end);
            break;
          }
          if (!in.More()) return false;
        }
        skeleton += "[]";
      } else {
        if (!in.CopyValue(skeleton)) return false;
      }
      in.SkipSpace();
      const int c = in.Peek();
      if (c != ',' && c != '}') return false;
      in.Advance();
      if (c == '}') break;
    }
  }
  in.SkipSpace();
  if (in.Peek() >= 0 || !levelsSeen) return false;
  skeleton += '}';
  try {
    tables_ = LevelDatabaseFromJson(skeleton, path_);
  } catch (const LevelFileError&) {
    return false;
  }
  std::vector<std::u16string>().swap(tables_.dataBaseWords);
  tablesJson = std::move(skeleton);
  return true;
}

std::string LevelFile::IndexBytes(const std::string& tablesJson) const {
  Writer w;
  w.Bytes(kMagic);
  w.Text(path_);
  w.Number(identity_.size);
  w.Number(identity_.inode);
  w.Number(identity_.device);
  w.Number(identity_.mtimeNs);
  w.Number(identity_.ctimeNs);
  w.Text(tablesJson);
  w.Number(dictionary_.offset);
  w.Number(dictionary_.length);
  w.Number(dictionary_.hash);
  w.Number<uint64_t>(levels_.size());
  w.Bytes(std::string_view(reinterpret_cast<const char*>(levels_.data()), levels_.size() * sizeof(Range)));
  return w.Finish();
}

bool LevelFile::ReadIndex(const std::string& indexPath) {
  std::optional<std::string> bytes;
  try {
    bytes = engine::ReadWholeFile(indexPath);
  } catch (const std::exception&) {
    return false;
  }
  if (!bytes || bytes->size() < sizeof(uint64_t)) return false;
  const std::string_view body(bytes->data(), bytes->size() - sizeof(uint64_t));
  uint64_t sum;
  std::memcpy(&sum, bytes->data() + body.size(), sizeof sum);
  if (Hash64(body) != sum) return false;

  Cursor c(body);
  std::string_view path, tablesJson;
  Identity id;
  Range dictionary{};
  uint64_t count;
  if (!c.Bytes(kMagic) || !c.Text(path) || path != path_ || !c.Number(id.size) || !c.Number(id.inode) ||
      !c.Number(id.device) || !c.Number(id.mtimeNs) || !c.Number(id.ctimeNs) || !(id == identity_) ||
      !c.Text(tablesJson) || !c.Number(dictionary.offset) || !c.Number(dictionary.length) ||
      !c.Number(dictionary.hash) || dictionary.offset > identity_.size ||
      dictionary.length > identity_.size - dictionary.offset || !c.Number(count) || count > c.left() / 16 || c.left() != count * 16)
    return false;
  // The ranges are stored as they lie in memory: one copy reads them all.
  static_assert(sizeof(Range) == 16 && std::is_trivially_copyable_v<Range>);
  std::vector<Range> levels(count);
  if (!c.Raw(levels.data(), count * sizeof(Range))) return false;
  for (const Range& r : levels)
    if (r.offset > identity_.size || r.length > identity_.size - r.offset) return false;
  try {
    tables_ = LevelDatabaseFromJson(std::string(tablesJson), path_);
  } catch (const LevelFileError&) {
    return false;
  }
  levels_ = std::move(levels);
  dictionary_ = dictionary;
  return true;
}

bool LevelFile::ReadBytes(uint64_t offset, std::string& text) const {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pread(fd_, text.data() + done, text.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done == text.size();
}

std::shared_ptr<DataLevel> LevelFile::ReadLevel(std::size_t i) const {
  if (whole_) {
    if (i >= whole_->dataLevels.size() || !whole_->dataLevels[i])
      throw LevelFileError(path_ + ": there is no level " + std::to_string(i));
    return DeepCopyGraph(whole_->dataLevels[i]);
  }
  if (i >= levels_.size()) throw LevelFileError(path_ + ": there is no level " + std::to_string(i));
  const Range& r = levels_[i];
  std::string text(r.length, '\0');
  std::shared_ptr<DataLevel> level;
  if (ReadBytes(r.offset, text) && Hash32(text) == r.hash) level = LevelOf(text, path_);
  if (!level) {
    if (!indexPath_.empty()) ::unlink(indexPath_.c_str());
    throw LevelFileError(path_ + ": level " + std::to_string(i) +
                         " is no longer where it was when the game started (the file was changed in place)");
  }
  return level;
}

std::string LevelFile::LevelText(std::size_t i) const {
  if (whole_) {
    InformtionWordsGame one;
    one.dataLevels.push_back(ReadLevel(i));
    const std::string text = LevelDatabaseToJson(one);
    // {"dataLevels":[LEVEL],"letterDatas":...: the level alone.
    constexpr std::string_view head = "{\"dataLevels\":[";
    size_t depth = 0, end = head.size();
    bool inString = false, escape = false;
    for (; end < text.size(); ++end) {
      const char b = text[end];
      if (inString) {
        if (escape) escape = false;
        else if (b == '\\') escape = true;
        else if (b == '"') inString = false;
      } else if (b == '"') {
        inString = true;
      } else if (b == '{' || b == '[') {
        ++depth;
      } else if ((b == '}' || b == ']') && --depth == 0) {
        break;
      }
    }
    if (end >= text.size()) throw LevelFileError(path_ + ": level " + std::to_string(i) + " cannot be written");
    return text.substr(head.size(), end + 1 - head.size());
  }
  if (i >= levels_.size()) throw LevelFileError(path_ + ": there is no level " + std::to_string(i));
  const Range& r = levels_[i];
  std::string text(r.length, '\0');
  if (!ReadBytes(r.offset, text) || Hash32(text) != r.hash) {
    if (!indexPath_.empty()) ::unlink(indexPath_.c_str());
    throw LevelFileError(path_ + ": level " + std::to_string(i) +
                         " is no longer where it was when the file was opened (the file was changed in place)");
  }
  return text;
}

std::vector<std::u16string> LevelFile::ReadDictionary() const {
  if (whole_) return LoadLevelDatabase(path_).dataBaseWords;
  if (!dictionary_.length) return {};
  std::string text(dictionary_.length, '\0');
  if (!ReadBytes(dictionary_.offset, text) || Hash32(text) != dictionary_.hash) {
    if (!indexPath_.empty()) ::unlink(indexPath_.c_str());
    throw LevelFileError(path_ + ": the dictionary is no longer where it was when the file was opened (the file "
                         "was changed in place)");
  }
  return LevelDatabaseFromJson("{\"dataLevels\":[],\"dataBaseWords\":" + text + "}", path_).dataBaseWords;
}
