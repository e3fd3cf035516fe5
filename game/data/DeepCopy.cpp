/*
 * Supplies the field copies that GraphCopier calls for each new record. Types holding shared
 * records pass them back to the copier, which recurses; the others are assigned whole.
 */
#include "game/data/DeepCopy.h"

void CopyFields(const Word& from, Word& to, GraphCopier&) {
  to.word = from.word;
  to.numberLetterInWord = from.numberLetterInWord;
  to.isShowWord = from.isShowWord;
}

void CopyFields(const DataLevel& from, DataLevel& to, GraphCopier& copier) {
  to.stagesLetter = from.stagesLetter;
  // Assigning the list directly would leave the copy pointing at the source's own Word records.
  to.wordslevels = copier.Copy(from.wordslevels);
  to.PrepositionalWords = copier.Copy(from.PrepositionalWords);
}

void CopyFields(const LetterData& from, LetterData& to, GraphCopier&) { to = from; }

void CopyFields(const DataArrangementOfWordsInTheGameTable& from, DataArrangementOfWordsInTheGameTable& to,
                GraphCopier&) {
  to = from;
}

void CopyFields(const DataSeason& from, DataSeason& to, GraphCopier&) { to = from; }

void CopyFields(const DataAdditionalWord& from, DataAdditionalWord& to, GraphCopier& copier) {
  to.additionalWords = copier.Copy(from.additionalWords);
  to.levelNumber = from.levelNumber;
}
