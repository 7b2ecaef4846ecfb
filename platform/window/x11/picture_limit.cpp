#include "platform/window/x11/picture_limit.h"

#include <GL/glx.h>

#include <cstdint>
#include <map>

namespace platform {

namespace {

// The windows made too large since their last picture: true while they still are. And
// one pixel that their context is bound to for a moment, to make the renderer read their
// size again.
std::map<GLXDrawable, bool> made_too_large;
GLXPbuffer spare_drawable = None;

// Mesa's software renderer hands a window's whole picture to the X server as one image,
// 4 bytes a pixel, its rows and columns padded to 64 pixels; Mesa, Xlib and libxcb count
// that image's bytes in 32-bit ints. Past 2 GiB a count wraps, and the process loses its
// connection or aborts in libxcb.
bool picture_fits(uint64_t width, uint64_t height) {
    constexpr uint64_t kPadding = 64;
    constexpr uint64_t kLargestPicture = INT32_MAX;
    auto padded = [](uint64_t pixels) { return (pixels + kPadding - 1) / kPadding * kPadding; };
    return padded(width) * padded(height) * 4 <= kLargestPicture;
}

}  // namespace

// The windows' contexts are of the program window's display mode, the box's among them.
void prepare_picture_limit() {
    Display* display = glXGetCurrentDisplay();
    int config_id = 0;
    glXQueryContext(display, glXGetCurrentContext(), GLX_FBCONFIG_ID, &config_id);
    const int wanted[] = {GLX_FBCONFIG_ID, config_id, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (!configs) return;
    const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
    if (count > 0) spare_drawable = glXCreatePbuffer(display, configs[0], size);
    XFree(configs);
}

void note_window_size(int width, int height) {
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!picture_fits(width, height)) {
        made_too_large[drawable] = true;
    } else if (auto found = made_too_large.find(drawable); found != made_too_large.end()) {
        found->second = false;
    }
}

bool picture_fits_window() {
    const GLXDrawable drawable = glXGetCurrentDrawable();
    auto found = made_too_large.find(drawable);
    if (found == made_too_large.end()) return true;
    if (found->second) return false;
    made_too_large.erase(found);
    // The renderer reads a window's size at its first drawing after a swap, and when a
    // context is bound to it after another drawable or context, as freeglut does when it
    // switches windows: it may hold the size that was too large. Bound anew, it reads the
    // size again, which freeglut has just told: it takes the events before it draws. No
    // question to the server here: it would cost a wake-up at every picture.
    if (spare_drawable != None) {
        Display* display = glXGetCurrentDisplay();
        GLXContext context = glXGetCurrentContext();
        glXMakeCurrent(display, spare_drawable, context);
        glXMakeCurrent(display, drawable, context);
    }
    return true;
}

}  // namespace platform
