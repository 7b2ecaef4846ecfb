#pragma once
// Who makes the display frames: the platform loop thread until the first display_frame,
// the program thread from then on.
namespace platform {

// Adds the frame making to the platform loop thread's turns (once).
void start_refresh_service();
// One turn of the platform loop thread: a frame every second turn until the hand-over.
void refresh_turn();

// Around a change of the screen or of its font: holds the loop thread's frame making.
void pause_rendering();
void resume_rendering();

}  // namespace platform
