#pragma once
// Display frames: complete pictures of the screen handed to the window thread.
#include <cstdint>
#include <vector>

namespace platform {

struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // RGBA, 4 bytes a pixel, rows top to bottom
    uint64_t number = 0;          // frames are numbered in the order they were made
};

// Window thread: the newest finished frame newer than the one on screen, now marked
// on screen (older frames are freed); nullptr when none is newer.
const Frame* take_newest_frame();
// Window thread: the frame on screen, for a repaint the window system asks for.
const Frame* frame_on_screen();
// The next frame is made even if the screen's cells did not change.
void mark_screen_changed();
// Who shows the frames is told after each finished frame, on the thread that made it.
void on_frame_finished(void (*listener)());
// Frees the frames and numbers the next one 1 again, with no listener (for a run that
// starts over; nothing may draw or show meanwhile).
void forget_frames();

}  // namespace platform
