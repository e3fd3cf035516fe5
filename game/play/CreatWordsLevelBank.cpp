// The level's extra words entering the bank; filled in with the bank itself.
#include "game/play/CreatWordsLevel.h"

void CreatWordsLevel::AddAdditionaWordLevel() {}
