/*
 * Defines the shared instance pointer, which is null at start.
 */
#include "game/crossword/InformtiomLevel.h"

InformtiomLevel* InformtiomLevel::instance = nullptr;
