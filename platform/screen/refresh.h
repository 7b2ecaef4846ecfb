#pragma once
// Who makes the display frames: the platform loop thread until the first display_frame,
// the program thread from then on.
namespace platform {

// Adds the frame making to the platform loop thread's turns (once).
void start_refresh_service();
// A turn of the platform loop thread: a frame every 32 ms until the hand-over; gives
// the milliseconds until the next frame is due.
double refresh_turn();

// Around a change of the screen or of its font: holds the loop thread's frame making.
void pause_rendering();
void resume_rendering();

}  // namespace platform
