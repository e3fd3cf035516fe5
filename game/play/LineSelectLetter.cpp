#include "game/play/LineSelectLetter.h"

#include "engine/ui/Gui.h"

// A leftover tuning control: a small "smooth" button in the top left corner
// whose press does nothing. Players never see it; it shows only when a maker
// switches it on.
void LineSelectLetter::OnGUI() {
  if (showTuningButton) (void)engine::GUI::Button({2, 2, 30, 40}, u"smooth");
}
