#pragma once
// The raw stream: frames pushed one by one into 16,384-byte blocks, a ring of full
// blocks waiting for the device, and four device buffers fed by the platform loop.
#include <cstdint>

namespace platform {

constexpr int32_t kBlockFrames = 4096;
constexpr int32_t kBlockBytes = kBlockFrames * 4;
constexpr int32_t kRingSlots = 65536;

// Creates the one raw stream of the process and gives its handle.
int32_t open_raw_stream();
// The stream's handle, 0 before it exists.
int32_t raw_stream_handle();
// One frame, each channel from -1 to 1. 5 for a handle that names no raw stream.
void push_raw_sample(float left, float right, int32_t stream);
// Seconds of sound waiting for or on the device; 0 below 0.375 s. 5 for a bad handle.
double raw_queue_seconds(int32_t stream);
// One streaming cycle of the platform loop thread: feeds the device, flushes a last
// partial block, rests the device after ten seconds without sound. Gives the
// milliseconds until it wants its next cycle.
double update_sound_streams();
// The device has opened: its ten seconds count from now, as after a sound. Start-up,
// before the loop thread runs.
void start_rest_count();

// Set after a sound is queued, which wakes the loop thread; the flush of a partial
// block clears it.
void mark_raw_pushed();
// Clears the idle flag and tells whether it was set (a partial block was flushed).
bool take_raw_idle();
// Full blocks waiting in the ring.
int32_t raw_blocks_waiting();

}  // namespace platform
