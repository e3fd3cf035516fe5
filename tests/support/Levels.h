/*
 * Turns plain strings into the shared records of a level database: words for a level's board and
 * extra lists, and picture rows keyed by character.
 */
#pragma once
// Small level records for tests, built from plain word lists.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/data/InformtionWordsGame.h"

inline std::shared_ptr<Word> MakeWord(const std::u16string& text) {
  auto w = std::make_shared<Word>();
  w->word = text;
  // Counts UTF-16 units, so u"باد" gives 3 and a combining mark would add one.
  w->numberLetterInWord = static_cast<int32_t>(text.size());
  return w;
}

inline std::shared_ptr<DataLevel> MakeLevel(std::u16string letters, std::vector<std::u16string> words,
                                            std::vector<std::u16string> extra = {}) {
  auto l = std::make_shared<DataLevel>();
  l->stagesLetter.assign(letters.begin(), letters.end());
  for (auto& w : words) l->wordslevels.push_back(MakeWord(w));
  for (auto& w : extra) l->PrepositionalWords.push_back(MakeWord(w));
  return l;
}

// The letter pictures "letter_XXXX" for every character of `letters`.
inline void AddLetterPictures(InformtionWordsGame& db, const std::u16string& letters) {
  // A letter given twice gets two rows; nothing here looks for an existing one.
  for (char16_t c : letters) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    char name[32];
    // Four hex digits, zero-padded: ب (U+0628) becomes "letter_0628".
    std::snprintf(name, sizeof name, "letter_%04X", static_cast<unsigned>(c));
    row->spriteLetter = engine::PictureRef{name};
    db.letterDatas.push_back(row);
  }
}
