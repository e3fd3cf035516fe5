#pragma once
// A board file that reaches up into the play layer: the include check must
// refuse it (tests/game/area.cmake).
#include "game/data/DataLevel.h"
#include "game/play/ContorllerLevel.h"
