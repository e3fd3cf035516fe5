#pragma once
// When two words are forms of one word: a noun and its plural (درخت،
// درختها، درختان), an adjective and its comparative (بزرگ، بزرگتر), a verb's
// infinitive, stems and conjugations (زدن، زد، زدند؛ رفتن، میروم، برو).
// A board should not ask for one word twice in two forms, so the pack
// builder keeps such pairs apart and `check` names them. Also: an adverb
// with tanwin (اصول، اصولاً), an adjective with ی or ناک (برف، برفی), a
// number and its ordinal (پنج، پنجم), and a short table of Arabic plurals
// (ادب، آداب), of one root twice (شرق، مشرق) and of a word inside one made
// of it (طول، طولانی؛ شنبه، دوشنبه).
//
// Words are compared in bare letters (no ZWNJ, آ as ا). The rules strip the
// everyday suffixes and, for verbs, look the form up in a table of
// infinitives and their present stems (assets/verbs.txt); a verb outside the
// table is still caught where its forms share the past stem (زد، زدن،
// زدیم). They err on the side of calling two words one: that only keeps a
// pair off one board.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace authoring {

struct Verb {
  std::u16string infinitive;   // رفتن
  std::u16string presentStem;  // رو
};

// The table's text: one verb a line, "infinitive<TAB>present stem" (or
// separated by spaces); "#" starts a comment. Read as written, آ kept, so
// that the forms can be spelled (آمد، بیاور). Throws std::runtime_error
// naming the line of an entry that is not an infinitive and a stem of
// Persian letters.
std::vector<Verb> ParseVerbTable(std::string_view utf8Text);
std::vector<Verb> ReadVerbTable(const std::string& path);

class WordForms {
 public:
  WordForms() = default;
  explicit WordForms(const std::vector<Verb>& verbs);

  // The words `word` may be a form of, itself included (bare letters).
  std::vector<std::u16string> Lemmas(std::u16string_view word) const;
  // True for a conjugated form of a verb of the table (or its infinitive).
  bool IsVerbForm(std::u16string_view word) const;
  // True when the two words are forms of one word.
  bool SameWord(std::u16string_view a, std::u16string_view b) const;

 private:
  // Every conjugated form of a table verb → its infinitive.
  std::unordered_map<std::u16string, std::u16string> verbOf_;
};

}  // namespace authoring
