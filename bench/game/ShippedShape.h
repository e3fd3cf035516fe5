#pragma once
// Level packs of any size shaped like the shipped one: its levels over and
// over, in order, with its letter, geometry and season tables and its
// dictionary, so that a benchmark pays what a real pack of that size costs.
#include <string>

#include "game/data/InformtionWordsGame.h"

// The shipped pack (assets/levels.json), read once.
const InformtionWordsGame& ShippedPack();

// Writes a level file of `levels` levels: level i is the shipped level
// i % the shipped count. The text is what SaveLevelDatabase writes for that pack, made one
// level at a time so that a pack of 100,000 levels needs no document of it
// in memory.
void WriteShippedShapePack(int levels, const std::string& path);
