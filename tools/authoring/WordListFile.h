#pragma once
// Reading a word list in the spell-checker dictionary format: the first line
// is the number of entries, then one entry a line, each a word optionally
// followed by "/FLAGS" (affix classes) and, after white space, morphological
// fields. Only the words are kept, in file order; affixes are not expanded.
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// Throws std::runtime_error naming the file when it cannot be read.
std::vector<std::u16string> ReadWordListFile(const std::string& path);

// The same, on the text of such a file.
std::vector<std::u16string> ParseWordList(std::string_view utf8Text);

}  // namespace authoring
