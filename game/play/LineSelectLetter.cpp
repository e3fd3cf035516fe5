#include "game/play/LineSelectLetter.h"

// Its "smooth" button at (2, 2), 30 × 40, does nothing when pressed; the
// engine has no immediate-mode buttons, so there is nothing to draw either.
void LineSelectLetter::OnGUI() {}
