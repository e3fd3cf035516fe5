/*
 * Copies each of the four progress records by plain assignment. The copier argument goes unused,
 * so a shared pointer added to one of them would point at the same object in both copies.
 */
#pragma once
// The progress records take part in the graph deep copy.
#include "game/data/DeepCopy.h"
#include "game/save/AdditionalWord.h"
#include "game/save/DataLetter.h"
#include "game/save/DataLevelModel.h"
#include "game/save/DataWords.h"

inline void CopyFields(const DataLevelModel& from, DataLevelModel& to, GraphCopier&) { to = from; }
inline void CopyFields(const DataWords& from, DataWords& to, GraphCopier&) { to = from; }
inline void CopyFields(const DataLetter& from, DataLetter& to, GraphCopier&) { to = from; }
inline void CopyFields(const AdditionalWord& from, AdditionalWord& to, GraphCopier&) { to = from; }
