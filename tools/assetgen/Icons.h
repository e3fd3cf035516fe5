#pragma once

#include <filesystem>

#include "Paint.h"

namespace assetgen {

// The browser game's home-screen icons, DIR/icon-192.png and
// DIR/icon-512.png: the owl ("character") with a coin on the game's teal,
// drawn from the finished pictures of `set`. The owl and the coin stay in
// the middle four fifths, so a launcher may cut the icon to a circle.
void WriteIcons(const PictureSet& set, const std::filesystem::path& dir);

}  // namespace assetgen
