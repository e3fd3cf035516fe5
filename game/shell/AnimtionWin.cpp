#include "game/shell/AnimtionWin.h"

// The flight itself comes with the win celebration.
void AnimtionWin::AnimtionWinCoin() {}
