#pragma once
// The lines of the makers' text files (word lists, crossword sources), as
// every reader of them takes them.
#include <cstddef>
#include <string_view>
#include <vector>

namespace authoring {

// Each line ends at a '\n'; text after the last one is a line when it is
// not empty.
// (A loop over string_view's find: the fuzz build's clang cannot compile
// the standard library's split view.)
inline std::vector<std::string_view> FileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A line without the spaces and tabs around it and a Windows line end.
inline std::string_view TrimBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  line.remove_prefix(first);
  return line.substr(0, line.find_last_not_of(" \t\r") + 1);
}

}  // namespace authoring
