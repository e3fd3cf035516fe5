#pragma once
// The curated board-word list (assets/board-words.txt): the only words that
// stand on a level's board. One word a line, "#" starts a comment line; the
// words are grouped by length under "# N letters" headings and kept in
// Persian alphabetical order within a length.
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// The words of the list's text, in file order. Throws std::runtime_error
// naming the line of a word that cannot be a board word.
std::vector<std::u16string> ParseBoardWordList(std::string_view utf8Text);
// The same from a file; the message names the file.
std::vector<std::u16string> ReadBoardWordList(const std::string& path);

// Why `word` cannot be listed (Persian letters only, 2 to 8 of them), or
// empty when it can. A word with a letter three times may be listed; the
// pack builder leaves it off the boards, since a tray gives a letter at most
// twice.
std::string BoardWordProblem(std::u16string_view word);

// Persian alphabetical order ("آ" and "ا" first, then ب پ ت … ی).
bool PersianLess(std::u16string_view a, std::u16string_view b);

// The list's text with `words` added: the comment lines before the first
// length heading stay, every length gets its heading and its words in
// Persian order, a word already listed is not added twice. `added` receives
// the number of new words.
std::string WithBoardWords(std::string_view utf8Text, const std::vector<std::u16string>& words, std::size_t& added);

}  // namespace authoring
