#pragma once
#include <string>
#include <vector>

namespace rendertest {

// The titles of the display's top-level windows as a window manager reads
// them (_NET_WM_NAME, UTF-8), through a connection of our own; empty when
// the display cannot be opened.
std::vector<std::string> WindowManagerTitles();

}  // namespace rendertest
