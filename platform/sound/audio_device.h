#pragma once
// The default output device and its one context.
namespace platform {

// True once a context is current; without one the stream plays into a silent stand-in.
bool audio_device_ready();

}  // namespace platform
