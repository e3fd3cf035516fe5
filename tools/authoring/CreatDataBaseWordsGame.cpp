#include "tools/authoring/CreatDataBaseWordsGame.h"

#include <utf8proc.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/text/Utf.h"
#include "tools/authoring/Separators.h"

namespace authoring {

bool IsDecimalDigit(char16_t c) {
  // A lone surrogate is no digit; digits beyond the first plane come as two
  // units and are left alone, as a per-unit pattern match does.
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ND;
}

std::vector<std::u16string> CreatDataBaseWordsGame::CreateWordList(std::u16string_view text) {
  std::vector<std::u16string> pieces = engine::Split(text, kDictionarySeparators, /*dropEmpty=*/true);
  for (auto& piece : pieces) std::erase_if(piece, IsDecimalDigit);
  return pieces;
}

std::size_t CreatDataBaseWordsGame::CreatDataBase() {
  if (!informtionWordsGame) throw std::logic_error("CreatDataBaseWordsGame: no level database is set");
  auto& dictionary = informtionWordsGame->dataBaseWords;
  std::unordered_set<std::u16string> present(dictionary.begin(), dictionary.end());
  std::size_t added = 0;
  for (auto& piece : CreateWordList(inputWords)) {
    if (piece.size() <= 1 || present.contains(piece)) continue;
    present.insert(piece);
    dictionary.push_back(std::move(piece));
    ++added;
  }
  return added;
}

}  // namespace authoring
