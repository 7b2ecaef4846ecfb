#pragma once
// Text screens: images of character cells shown in the program's window.
#include <cstdint>

namespace platform {

// A text image (mode 0) of width columns and height rows: blanks in colour 7 on 0,
// cursor at row 1, column 1, not shown, the built-in 8 x 16 font. Returns a negative
// handle, or -1 without memory; a width or height below 1 raises 5 and gives 0.
int32_t new_image(int32_t width, int32_t height, int32_t mode);
// The image becomes the window's one screen and the print destination (258 if unknown).
void set_screen(int32_t image);
// Off: bytes 0..31 print as glyphs.
void set_control_chars(bool on);
// Frees every image: no screen, handles from -2 again, control codes on (for a run
// that starts over; nothing may draw meanwhile).
void forget_images();
// Selects a font for the destination image (258 unknown handle, 5 not monospace).
void set_font(int32_t font);
// Foreground colour of later printing, 0..31 (5 otherwise).
void set_color(int32_t foreground);
// The first call hands frame making over from the platform loop thread; every later
// call makes a frame of the screen at once.
void display_frame();

}  // namespace platform
