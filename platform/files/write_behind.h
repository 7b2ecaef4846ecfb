#pragma once
// Bytes put to a file but not yet handed to the operating system, each known by the
// step that put it, or by the stretch that wrote it: a write that fails later is still
// told with that step's number.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/byte_stretch.h"

namespace platform {

// The bytes that a stretch converted, where they were read ahead: converting them once
// more tells the step of each byte it wrote. They stay there until its bytes are handed
// over, whatever another program does to the file meanwhile.
struct StretchOrigin {
    const StretchConverter* converter;
    const uint8_t* input;
    size_t taken;
    bool operator==(const StretchOrigin&) const = default;
};

class WriteBehind {
public:
    static constexpr size_t kCapacity = 256 * 1024;
    static constexpr uint32_t kUnstamped = UINT32_MAX;

    bool empty() const { return fill_.load(std::memory_order_relaxed) == flushed_; }
    // Room for more bytes before the buffer must be flushed.
    size_t room() const { return limit_ - fill_.load(std::memory_order_relaxed); }
    // Bytes put by the step that has not ended yet.
    bool has_unstamped() const { return stamped_ != fill_.load(std::memory_order_relaxed); }
    // Bytes written by a stretch, whose input must stay until they are handed over.
    bool has_stretches() const { return !stretches_.empty(); }

    // Takes the memory for the bytes and their steps; only the part in use is ever touched.
    void reserve() {
        if (!bytes_) allocate();
    }
    void append(const char* bytes, size_t count) {
        reserve();
        size_t fill = fill_.load(std::memory_order_relaxed);
        std::memcpy(bytes_.get() + fill, bytes, count);
        fill_.store(fill + count, std::memory_order_release);
    }
    // One byte, where room() says there is room.
    void append_one(char byte) {
        size_t fill = fill_.load(std::memory_order_relaxed);
        bytes_[fill] = byte;
        fill_.store(fill + 1, std::memory_order_release);
    }
    // The room at the end, for a stretch to write into; then took_stretch.
    uint8_t* free_space() {
        reserve();
        return reinterpret_cast<uint8_t*>(bytes_.get()) + fill_.load(std::memory_order_relaxed);
    }
    // A stretch wrote count bytes into the free space, after stamped bytes only.
    void took_stretch(size_t count, const StretchOrigin& origin);
    // The unstamped bytes were put by this step. Bytes of the same step as the run
    // before them, still pending, only move that run's end.
    void stamp(uint32_t step) {
        size_t fill = fill_.load(std::memory_order_relaxed);
        if (run_count_ > oldest_run_ && runs_[run_count_ - 1].step == step)
            runs_[run_count_ - 1].end = static_cast<uint32_t>(fill);
        else if (stamped_ != fill)
            runs_[run_count_++] = {static_cast<uint32_t>(fill), step};
        stamped_ = fill;
    }

    // The bytes not handed over yet, from the oldest on.
    const char* pending() const { return bytes_.get() + flushed_; }
    size_t pending_count() const { return fill_.load(std::memory_order_acquire) - flushed_; }
    // What put the oldest pending byte: a step (kUnstamped while that step runs), or a
    // stretch and the byte's place among the bytes that it wrote.
    struct Origin {
        uint32_t step;
        const StretchOrigin* stretch;
        size_t index;
    };
    Origin oldest_origin() const;
    // The oldest pending bytes are handed over (or given up, when they failed).
    void consume(size_t count);
    void discard();

    // How many pending bytes a process that ends now may still hand over: all of
    // them, except while a failed byte's box is open, when the later ones wait for it.
    size_t pending_at_exit() const;
    void hold_for_box() { exit_limit_.store(flushed_, std::memory_order_release); }
    void release_hold() { exit_limit_.store(SIZE_MAX, std::memory_order_release); }

private:
    // Bytes put by one step, or written by one stretch; each run holds at least one
    // byte, so there are never more runs than bytes.
    struct StepRun {
        uint32_t end;  // one past the run's last byte
        uint32_t step;  // for a stretch: kStretchRun and its place in stretches_
    };
    static constexpr uint32_t kStretchRun = 0x80000000u;
    static constexpr size_t kUsualStretches = 256;

    void allocate();
    void reset_if_done();

    std::unique_ptr<char[]> bytes_;
    std::unique_ptr<StepRun[]> runs_;
    std::vector<StretchOrigin> stretches_;
    // Grown only by the program thread; a thread that ends the process reads it.
    std::atomic<size_t> fill_{0};
    size_t flushed_ = 0;
    size_t stamped_ = 0;
    size_t run_count_ = 0;
    size_t oldest_run_ = 0;
    std::atomic<size_t> exit_limit_{SIZE_MAX};
    // The capacity once the buffer exists, 0 before.
    size_t limit_ = 0;
};

}  // namespace platform
