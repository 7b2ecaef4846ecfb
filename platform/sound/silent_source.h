#pragma once
// Plays queued buffers into nothing, one after another in real time: the source used
// when no audio device could be opened. Platform loop thread only.
#include <cstdint>

namespace platform {

int32_t silent_buffers_processed();
uint32_t silent_unqueue_buffer();
void silent_queue_buffer(uint32_t buffer, int32_t bytes);

}  // namespace platform
