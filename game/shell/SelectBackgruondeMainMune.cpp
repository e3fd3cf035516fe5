#include "game/shell/SelectBackgruondeMainMune.h"

// The backgrounds come with the seasons.
void SelectBackgruondeMainMune::ChangeBackgroundMainMune(int32_t /*levelnumber*/) {}
