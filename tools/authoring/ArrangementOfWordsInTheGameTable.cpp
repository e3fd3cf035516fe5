/*
 * Copies the geometry values held by the tool object into a new row at the end of the level
 * database's table.
 */
#include "tools/authoring/ArrangementOfWordsInTheGameTable.h"

#include <stdexcept>

namespace authoring {

void ArrangementOfWordsInTheGameTable::ArrangementOfWordsInScean() {
  if (!InformtionWordsGame) throw std::logic_error("ArrangementOfWordsInTheGameTable: no level database is set");
  // Each call makes its own row, so one object can be refilled and used again.
  auto row = std::make_shared<DataArrangementOfWordsInTheGameTable>();
  row->letterNumber = letterNumber;
  row->MaxWord = MaxWord;
  row->cellSizeSlotBorad = cellSizeSlotBorad;
  row->spacingSlotBorad = spacingSlotBorad;
  row->cellSizeWord = cellSizeWord;
  row->spacingWord = spacingWord;
  InformtionWordsGame->dataArrangementOfWordsInTheGames.push_back(std::move(row));
}

}  // namespace authoring
