#include <cmath>

#include "Pictures.h"

namespace assetgen {
void DrawScenePictures(PictureSet&) {}
}  // namespace assetgen
