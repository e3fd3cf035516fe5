/*
 * Copies a crossword for the deep copy, its Word records through the copier, its value lists
 * directly.
 */
#include "game/crossword/DataCrosswordLevel.h"

#include "game/data/DeepCopy.h"

void CopyFields(const DataCrosswordLevel& from, DataCrosswordLevel& to, GraphCopier& copier) {
  to.words = copier.Copy(from.words);
  to.letters = from.letters;
  to.indexLetter = from.indexLetter;
  to.questions = from.questions;
}
