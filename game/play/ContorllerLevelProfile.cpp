// The two profile-file stores the controller creates at start-up; they come
// with the encrypted profile file.
#include <memory>

#include "game/play/ContorllerLevel.h"
#include "game/save/ProfileSaverBinary.h"

void ContorllerLevel::CreateProfileStores() {
  SaveProfile = std::make_shared<ProfileSaverBinary>();
  LoadProfile = std::make_shared<ProfileSaverBinary>();
}
