#pragma once
// A board file that finds the level through the registry's global instead of
// the reference the scene builder hands it: the check must refuse it.
#include "game/data/DataLevel.h"

inline auto* LevelInPlay() { return ScripteLinker::instance->contorllerLevel; }
