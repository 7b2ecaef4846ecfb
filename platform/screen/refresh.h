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

// The loop thread makes the frames again, the next one at once (for a run that starts
// over; the loop thread's turns stay added).
void reset_refresh();

}  // namespace platform
