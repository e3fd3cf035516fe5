// The two profile-file stores the controller creates at start-up; they come
// with the encrypted profile file.
#include "game/play/ContorllerLevel.h"

void ContorllerLevel::CreateProfileStores() {}
