// Xlib's names (KeyCode, None, Status …) clash with the engine's, so this
// file keeps them to itself.
#include "WindowTitles.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace rendertest {

// Reads window titles and contents from the X server, looking only at direct children of the root
// window. Each function opens its own connection and closes it before returning, so the calls
// share no state. One collects every readable title; the other stops at the first exact title
// match and copies that window's pixels.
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
      // The length 1024 counts 32-bit units, so at most 4096 bytes of a title are read.
      if (XGetWindowProperty(d, children[i], name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
              Success &&
          data) {
        // A property of another type can still return a buffer with a count of zero, so the free
        // below does not depend on this check.
        if (type == utf8 && format == 8) titles.emplace_back(reinterpret_cast<const char*>(data), count);
        XFree(data);
      }
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return titles;
}

std::vector<std::uint32_t> ShownPixels(const std::string& title, int& width, int& height) {
  std::vector<std::uint32_t> pixels;
  // Zeroed before any return, so a failure leaves 0 by 0 beside the empty vector.
  width = height = 0;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return pixels;
  const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Window root = 0, parent = 0, found = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    // Children are listed bottom to top in stacking order, so of two windows sharing the title the
    // lower one is taken.
    for (unsigned int i = 0; i < n && !found; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d, children[i], name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
              Success &&
          data) {
        if (type == utf8 && format == 8 && std::string(reinterpret_cast<const char*>(data), count) == title)
          found = children[i];
        XFree(data);
      }
    }
    if (children) XFree(children);
  }
  XWindowAttributes a{};
  if (found && XGetWindowAttributes(d, found, &a) && a.width > 0 && a.height > 0) {
    if (XImage* img = XGetImage(d, found, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                AllPlanes, ZPixmap)) {
      width = a.width;
      height = a.height;
      pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
      // With width 3, the pixel at x = 1, y = 2 lands at index 2 * 3 + 1 = 7; the mask drops bits
      // above the low 24.
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
              static_cast<std::uint32_t>(XGetPixel(img, x, y) & 0xffffffu);
      XDestroyImage(img);
    }
  }
  XCloseDisplay(d);
  return pixels;
}

}  // namespace rendertest
