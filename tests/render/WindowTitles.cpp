// Xlib's names (KeyCode, None, Status …) clash with the engine's, so this
// file keeps them to itself.
#include "WindowTitles.h"

#include <X11/Xlib.h>

namespace rendertest {

std::vector<std::string> WindowManagerTitles() {
  std::vector<std::string> titles;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return titles;
  const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d, children[i], name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
              Success &&
          data) {
        if (type == utf8 && format == 8) titles.emplace_back(reinterpret_cast<const char*>(data), count);
        XFree(data);
      }
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return titles;
}

}  // namespace rendertest
