#include "game/board/SlotLetter.h"

#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"

engine::Image* SlotLetter::LetterImage() const { return gameObject().GetComponent<engine::Image>(); }

void SlotLetter::WriteState(nlohmann::ordered_json& out) const {
  out["letter"] = letter ? nlohmann::ordered_json(engine::ToUtf8(std::u16string(1, letter))) : nullptr;
  out["IsShowLetter"] = IsShowLetter;
  out["haveLetter"] = haveLetter;
}
