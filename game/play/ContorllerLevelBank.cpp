// The extra-word bank on the level controller; filled in with the bank itself.
#include "game/play/ContorllerLevel.h"

void ContorllerLevel::LoadDataBankWord() {}
void ContorllerLevel::ShowBankButton(int32_t /*levelNumber*/) {}
void ContorllerLevel::SizelineAdditionalWords() {}
