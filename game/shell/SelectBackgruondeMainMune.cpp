#include "game/shell/SelectBackgruondeMainMune.h"

#include "engine/core/GameObject.h"

namespace {
void Show(engine::GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}
}  // namespace

// The bounds are exclusive on both sides: the first level and every five
// hundredth leave the background as it is.
void SelectBackgruondeMainMune::ChangeBackgroundMainMune(int32_t levelnumber) {
  if (levelnumber > 0 && levelnumber < 500) {
    Show(shahadari, true);
  } else if (levelnumber > 500 && levelnumber < 1000) {
    Show(shahadari, false);
    Show(elgoli, true);
  } else if (levelnumber > 1000 && levelnumber < 1500) {
    Show(shahadari, false);
    Show(elgoli, false);
    Show(kandovan, true);
  }
}
