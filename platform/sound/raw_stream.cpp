#include "platform/sound/raw_stream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/ground/errors.h"
#include "platform/ground/hooks.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/tone.h"

namespace platform {

namespace {

constexpr int32_t kRawStreamHandle = 1;
constexpr double kFlushAfterMs = 20;
// While sound plays, the loop thread comes back twice in a device buffer's length
// (4,096 frames, about 93 ms), so the device never runs dry.
constexpr double kPlayingTurnMs = 46;
// After this much silence the device rests; the silences inside a ringing run are shorter.
constexpr double kRestAfterMs = 10000;

struct Block {
    int16_t samples[kBlockFrames * 2];
};

enum BufferState : int32_t { kNeverUsed, kHoldingBlock, kReclaimed };

struct DeviceBuffer {
    std::atomic<int32_t> state{kNeverUsed};  // read by raw_queue_seconds
    Block* block = nullptr;
};

struct RawStream {
    // Guarded by the lock: the current block, its fill, the last push and the ring's write side.
    std::atomic<int32_t> lock{0};
    Block* current = new Block{};
    std::atomic<int32_t> fill_bytes{0};
    std::atomic<double> last_push_ms{0};
    // Slots 1 to kRingSlots; only the loop thread takes blocks out.
    std::unique_ptr<Block*[]> ring{new Block*[kRingSlots + 1]()};
    std::atomic<int32_t> read_index{0};  // 0 until the first block arrives
    std::atomic<int32_t> write_index{1};
    // The output that made the source: the device's, or the silent one.
    const AudioOutput* output = nullptr;
    AudioSource source;
    std::array<DeviceBuffer, kDeviceBuffers> buffers;
    std::atomic<int32_t> idle{1};
    std::atomic<int32_t> pushed{0};
};

std::atomic<RawStream*> raw_stream{nullptr};

// Loop thread only (and start-up, before it runs): when sound was last on the device, or
// when the device opened, and whether it rests. They are not the stream's: the device opens
// at start-up, the stream only at the first sound. Nothing rests before either.
double last_playing_ms = 0;
bool resting = true;

int32_t next_slot(int32_t slot) { return slot == kRingSlots ? 1 : slot + 1; }

RawStream* stream_named(int32_t handle) {
    RawStream* stream = raw_stream.load(std::memory_order_acquire);
    if (handle != kRawStreamHandle || !stream) {
        raise_error(kIllegalFunctionCall);
        return nullptr;
    }
    return stream;
}

// A zero-length sleep gives the processor to the holder, who keeps the lock only briefly.
void take_lock(RawStream& stream) {
    while (stream.lock.exchange(1, std::memory_order_acquire) != 0) {
        timespec none{0, 0};
        nanosleep(&none, nullptr);
    }
}
bool try_lock(RawStream& stream) { return stream.lock.exchange(1, std::memory_order_acquire) == 0; }
void release_lock(RawStream& stream) { stream.lock.store(0, std::memory_order_release); }

int32_t blocks_waiting(const RawStream& stream) {
    const int32_t read = stream.read_index.load(std::memory_order_acquire);
    if (read == 0) return 0;
    return (stream.write_index.load(std::memory_order_acquire) - read + kRingSlots) % kRingSlots;
}

// Under the lock. A full ring drops the block.
void append_block(RawStream& stream, Block* block) {
    const int32_t write = stream.write_index.load(std::memory_order_relaxed);
    const int32_t after = next_slot(write);
    if (after == stream.read_index.load(std::memory_order_acquire)) {
        delete block;
        return;
    }
    stream.ring[write] = block;
    if (stream.read_index.load(std::memory_order_relaxed) == 0) stream.read_index.store(write, std::memory_order_release);
    stream.write_index.store(after, std::memory_order_release);
}

// Under the lock: the current block goes to the ring and a new one starts.
void close_current_block(RawStream& stream) {
    append_block(stream, stream.current);
    stream.current = new Block{};
    stream.fill_bytes.store(0, std::memory_order_relaxed);
}

// A sound's last partial block is completed with silence once nothing waits and
// pushes have stopped. Gives the milliseconds until the flush is due, or 0.
double flush_partial_block(RawStream& stream) {
    if (blocks_waiting(stream) != 0) return 0;
    const int32_t fill = stream.fill_bytes.load(std::memory_order_relaxed);
    if (fill == 0 || stream.pushed.load() == 0) return 0;
    const double due = stream.last_push_ms.load(std::memory_order_relaxed) + kFlushAfterMs - milliseconds();
    if (due >= 0) return due + 1;
    if (!try_lock(stream)) return 1;  // never wait on the program thread
    if (stream.pushed.exchange(0) != 0) {
        const int32_t filled = stream.fill_bytes.load(std::memory_order_relaxed);
        std::memset(reinterpret_cast<char*>(stream.current->samples) + filled, 0, kBlockBytes - filled);
        close_current_block(stream);
        stream.idle.store(1);
    }
    release_lock(stream);
    return 0;
}

// Blocks waiting in the ring and on the device, not yet played.
int32_t blocks_queued(const RawStream& stream) {
    int32_t blocks = blocks_waiting(stream);
    for (const DeviceBuffer& buffer : stream.buffers)
        if (buffer.state.load() == kHoldingBlock) ++blocks;
    return blocks;
}

void reclaim_processed_buffers(RawStream& stream) {
    for (int32_t processed = stream.output->buffers_processed(stream.source); processed > 0; --processed) {
        const uint32_t name = stream.output->unqueue_buffer(stream.source);
        for (int32_t i = 0; i < kDeviceBuffers; ++i) {
            if (stream.source.buffers[i] != name) continue;
            delete stream.buffers[i].block;
            stream.buffers[i].block = nullptr;
            stream.buffers[i].state.store(kReclaimed);
        }
    }
}

int32_t free_buffer(const RawStream& stream) {
    for (int32_t i = 0; i < kDeviceBuffers; ++i)
        if (stream.buffers[i].state.load() == kNeverUsed) return i;
    for (int32_t i = 0; i < kDeviceBuffers; ++i)
        if (stream.buffers[i].state.load() == kReclaimed) return i;
    return -1;
}

// Moves the oldest waiting block to a device buffer; false when every buffer is busy.
bool feed_device(RawStream& stream) {
    reclaim_processed_buffers(stream);
    const int32_t index = free_buffer(stream);
    if (index < 0) return false;
    const int32_t read = stream.read_index.load(std::memory_order_acquire);
    Block* block = stream.ring[read];
    stream.ring[read] = nullptr;
    DeviceBuffer& buffer = stream.buffers[index];
    resting = false;
    stream.output->queue_buffer(stream.source, stream.source.buffers[index], block->samples, kBlockBytes);
    buffer.block = block;
    buffer.state.store(kHoldingBlock);
    stream.output->play_unless_playing(stream.source);
    stream.read_index.store(next_slot(read), std::memory_order_release);
    return true;
}

// After kRestAfterMs without sound the device rests, until the next block wakes it.
double rest_turn(double now) {
    if (resting) return kNoTurnWanted;
    if (now - last_playing_ms < kRestAfterMs) return last_playing_ms + kRestAfterMs - now;
    audio_output().rest();
    resting = true;
    return kNoTurnWanted;
}

}  // namespace

void start_rest_count() {
    last_playing_ms = milliseconds();
    resting = false;
}

int32_t open_raw_stream() {
    auto* stream = new RawStream;
    stream->output = &audio_output();
    stream->source = stream->output->make_source();
    raw_stream.store(stream, std::memory_order_release);
    return kRawStreamHandle;
}

int32_t raw_stream_handle() { return raw_stream.load(std::memory_order_acquire) ? kRawStreamHandle : 0; }

void push_raw_sample(float left, float right, int32_t handle) {
    RawStream* stream = stream_named(handle);
    if (!stream) return;
    take_lock(*stream);
    stream->last_push_ms.store(milliseconds(), std::memory_order_relaxed);
    const int32_t fill = stream->fill_bytes.load(std::memory_order_relaxed);
    int16_t* frame = stream->current->samples + fill / 2;
    frame[0] = static_cast<int16_t>(std::trunc(left * 32767.0f));
    frame[1] = static_cast<int16_t>(std::trunc(right * 32767.0f));
    if (fill + 4 == kBlockBytes) {
        close_current_block(*stream);
    } else {
        stream->fill_bytes.store(fill + 4, std::memory_order_relaxed);
    }
    release_lock(*stream);
}

double raw_queue_seconds(int32_t handle) {
    RawStream* stream = stream_named(handle);
    if (!stream || stream->read_index.load(std::memory_order_acquire) == 0) return 0;
    const double seconds = static_cast<double>(blocks_queued(*stream)) * kBlockFrames / kFramesPerSecond;
    return seconds < 0.375 ? 0 : seconds;
}

double update_sound_streams() {
    RawStream* stream = raw_stream.load(std::memory_order_acquire);
    // Nothing to stream before the first block, but an open device still comes to rest.
    if (!stream || stream->read_index.load(std::memory_order_acquire) == 0) return rest_turn(milliseconds());
    double flush_due = 0;
    for (;;) {
        flush_due = flush_partial_block(*stream);
        if (blocks_waiting(*stream) == 0 || !feed_device(*stream)) break;
    }
    // Buffers that have played are given back even when nothing waits: until then they
    // count as sound to come, and neither the loop nor the device would ever rest.
    if (blocks_waiting(*stream) == 0) reclaim_processed_buffers(*stream);
    const double now = milliseconds();
    double next = flush_due > 0 ? flush_due : kNoTurnWanted;
    if (blocks_queued(*stream) != 0) {
        last_playing_ms = now;
        next = std::min(next, kPlayingTurnMs);
    }
    return next < kNoTurnWanted ? next : rest_turn(now);
}

void mark_raw_pushed() {
    if (RawStream* stream = raw_stream.load(std::memory_order_acquire)) stream->pushed.store(1);
    wake_platform_loop();
}

bool take_raw_idle() {
    RawStream* stream = raw_stream.load(std::memory_order_acquire);
    return stream && stream->idle.exchange(0) != 0;
}

int32_t raw_blocks_waiting() {
    RawStream* stream = raw_stream.load(std::memory_order_acquire);
    return stream ? blocks_waiting(*stream) : 0;
}

}  // namespace platform
