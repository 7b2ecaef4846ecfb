#pragma once
// The program's window: its settings, and the window thread that shows it.
#include <cstdint>
#include <span>

#include "platform/ground/box.h"
#include "platform/text/byte_string.h"

namespace platform {

// One square image of the executable's icon, 32 bits a pixel.
struct IconImage {
    int32_t size;          // width and height in pixels
    const uint32_t* argb;  // size * size pixels, rows top to bottom, 0xAARRGGBB
};

// The executable's icon images; before the window thread starts.
void use_icon_images(std::span<const IconImage> images);
// The name the toolkit reports its failures under; before the window thread starts.
void keep_toolkit_arguments(int argc, char** argv);
// The first thread's work: creates the window and runs its event loop until the window
// is closed.
void run_window_thread();
// Error boxes as dialogs of the window.
extern const BoxChannel window_box;

// Waits until the window exists, then gives it the executable's icons.
void set_window_icon();
void set_window_title(const ByteString& title);
// Which full-screen views Alt+Enter may reach (variant) and how smoothing is ruled.
void allow_fullscreen(int32_t variant, int32_t smoothing);

}  // namespace platform
