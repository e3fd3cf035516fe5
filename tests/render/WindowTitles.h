#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

// The titles of the display's top-level windows as a window manager reads
// them (_NET_WM_NAME, UTF-8), through a connection of our own; empty when
// the display cannot be opened.
std::vector<std::string> WindowManagerTitles();

// What the display shows of the top-level window with that title, read
// from the display server (0x00RRGGBB, row by row); empty when there is no
// such window.
std::vector<std::uint32_t> ShownPixels(const std::string& title, int& width, int& height);

}  // namespace rendertest
