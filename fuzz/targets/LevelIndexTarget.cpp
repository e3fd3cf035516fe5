#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "fuzz/targets/Common.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFile.h"
#include "game/data/LevelFileScan.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// A level file that stays as it is for the whole run, with levels, tables and
// a dictionary, so that every part of its index is there to be damaged.
constexpr std::string_view kFixedPack =
    R"({"dataLevels":[)"
    R"({"stagesLetter":["ب","ا","د"],"wordslevels":[{"word":"باد","numberLetterInWord":3}],"PrepositionalWords":[]},)"
    R"({"stagesLetter":["ر","ا","ب"],"wordslevels":[{"word":"بار","numberLetterInWord":3},{"word":"ابر"}],)"
    R"("PrepositionalWords":[{"word":"را","numberLetterInWord":2}]},)"
    R"({"stagesLetter":["د","س","ت"],"wordslevels":[{"word":"دست","numberLetterInWord":3,"isShowWord":false}]}],)"
    R"("letterDatas":[{"charLetter":"ا","spriteLetter":"alef","isShowLetter":false}],)"
    R"("dataSeasons":[{"seasonNumber":1,"seasonCoin":10}],)"
    R"("dataBaseWords":["باد","دست"]})";

struct Place {
  std::string folder, fixedPack, fixedIndexFolder, fixedIndex, loosePack, looseIndexFolder;
  std::string genuine;                 // the fixed pack's own index file
  size_t headerSize = 0;               // its magic, path and the file's identity
  std::set<std::string> genuineLevels;  // each level of the fixed pack, as JSON
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string OneLevel(const std::shared_ptr<DataLevel>& level) {
  InformtionWordsGame one;
  one.dataLevels.push_back(level);
  return LevelDatabaseToJson(one);
}

// A folder of our own, on the memory file system when there is one; removed
// when the program ends.
const Place& Here() {
  static const Place place = [] {
    Place p;
    const std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string tmpl = base + "/timask-fuzz-index-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    p.folder = tmpl;
    static struct Remove {
      std::string path;
      ~Remove() {
        std::error_code ec;
        fs::remove_all(path, ec);
      }
    } remove{tmpl};
    p.fixedPack = p.folder + "/fixed.json";
    p.fixedIndexFolder = p.folder + "/fixed-index";
    p.loosePack = p.folder + "/loose.json";
    p.looseIndexFolder = p.folder + "/loose-index";
    WriteFile(p.fixedPack, kFixedPack);
    auto file = ::LevelFile::Open(p.fixedPack, p.fixedIndexFolder);
    if (file->source() != ::LevelFile::Source::kNewIndex) std::abort();
    for (size_t i = 0; i < file->LevelCount(); ++i) p.genuineLevels.insert(OneLevel(file->ReadLevel(i)));
    p.fixedIndex = ::LevelFile::IndexPath(p.fixedPack, p.fixedIndexFolder);
    p.genuine = ReadFile(p.fixedIndex);
    // The magic line, the path (its length first) and five numbers.
    const size_t magic = p.genuine.find('\n') + 1;
    uint64_t pathLength = 0;
    std::memcpy(&pathLength, p.genuine.data() + magic, sizeof pathLength);
    p.headerSize = magic + 8 + pathLength + 5 * 8;
    if (p.headerSize > p.genuine.size()) std::abort();
    return p;
  }();
  return place;
}

// The index body with its checksum, as the game writes it.
std::string Sealed(std::string body) {
  const uint64_t sum = levelscan::Hash64(body.data(), body.size());
  body.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return body;
}

// What the game does with an open level file: every level, its text and the
// dictionary, each either read or refused with the reader's own error.
void ReadEverything(const ::LevelFile& file, const Place* place) {
  for (size_t i = 0; i < file.LevelCount() + 1; ++i) {
    try {
      const std::string level = OneLevel(file.ReadLevel(i));
      if (place && !place->genuineLevels.count(level))
        throw Finding("a kept index gives a level the file does not hold: " + level);
    } catch (const LevelFileError&) {
    }
    try {
      (void)file.LevelText(i);
    } catch (const LevelFileError&) {
    }
  }
  try {
    (void)file.ReadDictionary();
  } catch (const LevelFileError&) {
  }
}

// The index of a level file that has not changed, damaged in any way: the
// game reads through it or makes it again, and never shows a level the file
// does not hold.
void DamagedIndex(unsigned char mode, std::string_view rest) {
  const Place& place = Here();
  std::string index;
  switch (mode) {
    case 0:  // any bytes at all
      index = std::string(rest);
      break;
    case 1:  // the file's own identity, then anything, sealed
      index = Sealed(place.genuine.substr(0, place.headerSize) + std::string(rest));
      break;
    default: {  // the genuine index with bytes written over it at a place, sealed
      std::string body = place.genuine.substr(0, place.genuine.size() - 8);
      if (rest.size() < 2 || body.empty()) return;
      const size_t at = (static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8) % body.size();
      const std::string_view patch = rest.substr(2);
      body.replace(at, std::min(patch.size(), body.size() - at), patch);
      index = Sealed(std::move(body));
      break;
    }
  }
  WriteFile(place.fixedIndex, index);
  std::unique_ptr<::LevelFile> file;
  try {
    file = ::LevelFile::Open(place.fixedPack, place.fixedIndexFolder);
  } catch (const LevelFileError& e) {
    throw Finding(std::string("a sound level file is refused because of its index: ") + e.what());
  }
  if (file->source() == ::LevelFile::Source::kWholeFile) throw Finding("a sound level file is read whole");
  ReadEverything(*file, &place);
}

// Any level file: indexed, then opened again through the index it left, the
// game reads the same levels as the whole-file reader does.
void AnyPack(std::string_view bytes) {
  const Place& place = Here();
  WriteFile(place.loosePack, bytes);
  ::unlink(::LevelFile::IndexPath(place.loosePack, place.looseIndexFolder).c_str());
  std::vector<std::string> whole;
  bool wholeOk = true;
  try {
    for (const auto& level : LevelDatabaseFromJson(std::string(bytes), place.loosePack).dataLevels)
      whole.push_back(OneLevel(level));
  } catch (const LevelFileError&) {
    wholeOk = false;
  }
  for (int round = 0; round < 2; ++round) {
    std::unique_ptr<::LevelFile> file;
    try {
      file = ::LevelFile::Open(place.loosePack, place.looseIndexFolder);
    } catch (const LevelFileError& e) {
      if (wholeOk) throw Finding(std::string("the game refuses a file the whole reader takes: ") + e.what());
      return;
    }
    if (!wholeOk) throw Finding("the game takes a file the whole reader refuses");
    if (round == 1 && file->source() == ::LevelFile::Source::kNewIndex)
      throw Finding("the index made at the first opening is not kept");
    if (file->LevelCount() != whole.size())
      throw Finding("the game counts " + std::to_string(file->LevelCount()) + " levels, the whole reader " +
                    std::to_string(whole.size()));
    for (size_t i = 0; i < whole.size(); ++i) {
      std::string level;
      try {
        level = OneLevel(file->ReadLevel(i));
      } catch (const LevelFileError& e) {
        throw Finding(std::string("a level of an unchanged file cannot be read: ") + e.what());
      }
      Same(whole[i], level, "the game reads a level otherwise than the whole reader");
    }
    ReadEverything(*file, nullptr);
  }
}

}  // namespace

void LevelIndex(std::string_view bytes) {
  QuietLog();
  if (bytes.empty()) return;
  const auto mode = static_cast<unsigned char>(bytes[0]) % 4;
  if (mode == 3)
    AnyPack(bytes.substr(1));
  else
    DamagedIndex(mode, bytes.substr(1));
}

}  // namespace fuzz
