/*
 * Puts the program's 16 and 32 pixel icon images on a window as its _NET_WM_ICON property, each
 * image as width, height and then its pixels. Other sizes are skipped; with none left, the
 * property is replaced by an empty one.
 */
#include "platform/window/x11/window_icon.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/window/window_state.h"

namespace platform {

void set_icon_images(uint64_t window) {
    Display* display = glXGetCurrentDisplay();
    if (!display) return;
    // Xlib passes 32-bit property items as longs: width, height, then the pixels.
    std::vector<unsigned long> items;
    for (const IconImage& image : icon_images()) {
        if (image.size != 32 && image.size != 16) continue;
        items.push_back(image.size);
        items.push_back(image.size);
        // Example: a 16 pixel image adds 2 + 256 = 258 items and a 32 pixel one 2 + 1024 = 1026.
        items.insert(items.end(), image.argb, image.argb + image.size * image.size);
    }
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    // The element count is the number of items, not bytes, as format 32 counts them.
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    XFlush(display);
}

}  // namespace platform
