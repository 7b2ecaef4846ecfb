#pragma once
// Presents display frames with OpenGL: one texture, drawn 1:1 or stretched.
#include "platform/screen/frames.h"

namespace platform {

// Window thread, with the program window's context current.
void upload_frame(const Frame& frame);
bool frame_uploaded();
int uploaded_width();
int uploaded_height();
// Black, then the frame: from the top-left at its own size, or over the whole client
// area (fill), with linear filtering when smooth.
void draw_frame(int client_width, int client_height, bool fill, bool smooth);

}  // namespace platform
