#pragma once
// Making display frames, on whichever thread makes them (one at a time).
namespace platform {

// A frame of the screen as it stands; none when nothing changed since the last one.
void render_display_frame();

}  // namespace platform
