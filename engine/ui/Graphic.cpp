/*
 * Writes what a graphic shows as JSON. Image and Text put their own content first and call Graphic
 * for the colour, which fixes the key order.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Describe.h"
#include "engine/text/Utf.h"

namespace engine {
void Graphic::DescribeVisible(nlohmann::ordered_json& out) const {
  out["color"] = Describe(color);
}
void Image::DescribeVisible(nlohmann::ordered_json& out) const {
  // Without a sprite the key stays, with null as its value.
  out["picture"] = sprite.IsNull() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(sprite.name);
  Graphic::DescribeVisible(out);
  if (fillMethod != FillMethod::None) out["fillAmount"] = fillAmount;
}
void Text::DescribeVisible(nlohmann::ordered_json& out) const {
  out["text"] = ToUtf8(text);
  Graphic::DescribeVisible(out);
  out["fontSize"] = fontSize;
  if (shrinkToFit) out["shrinkToFit"] = true;
}
}  // namespace engine
