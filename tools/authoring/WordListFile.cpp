/*
 * Turns the text of a word list, one entry a line, into UTF-16 words in file order, with
 * duplicates kept. The file is read whole as bytes, cut into trimmed lines, and each line is cut
 * down to its word before it is decoded.
 */
#include "tools/authoring/WordListFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "tools/authoring/TextLines.h"

namespace authoring {
namespace {
bool IsAllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The word of one entry: up to an unescaped '/', or up to white space.
std::string WordOfEntry(std::string_view entry) {
  std::string word;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    char c = entry[i];
    // Only a backslash right before a slash is an escape, any other stays in the word: a\/b/XY
    // gives a/b.
    if (c == '\\' && i + 1 < entry.size() && entry[i + 1] == '/') {
      word += '/';
      ++i;
      continue;
    }
    if (c == '/' || c == ' ' || c == '\t') break;
    word += c;
  }
  return word;
}
}  // namespace

std::vector<std::u16string> ParseWordList(std::string_view text) {
  // Left in place, the byte order mark would make a leading count fail the digit test and enter
  // the list as a word.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::u16string> words;
  bool first = true;
  for (std::string_view line : FileLines(text)) {
    line = TrimBlanks(line);
    if (first) {
      first = false;
      // Only the very first line is tested, even if blank; digits further down are kept as words.
      if (IsAllDigits(line)) continue;  // the entry count
    }
    if (line.empty()) continue;
    std::string word = WordOfEntry(line);
    // An entry that starts with an unescaped slash has no word and is dropped.
    if (!word.empty()) words.push_back(engine::FromUtf8(word));
  }
  return words;
}

std::vector<std::u16string> ReadWordListFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read word list " + path + ": " + std::strerror(errno));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read word list " + path);
  return ParseWordList(buffer.str());
}

}  // namespace authoring
