#include "platform/files/write_behind.h"

#include <algorithm>

namespace platform {

void WriteBehind::allocate() {
    // Left uninitialised: only the part in use is ever touched.
    bytes_.reset(new char[kCapacity]);
    runs_.reset(new StepRun[kCapacity]);
    limit_ = kCapacity;
}

uint32_t WriteBehind::oldest_step() const {
    if (flushed_ >= stamped_) return kUnstamped;
    size_t run = oldest_run_;
    while (runs_[run].end <= flushed_) ++run;
    return runs_[run].step;
}

void WriteBehind::consume(size_t count) {
    flushed_ += count;
    reset_if_done();
    while (oldest_run_ < run_count_ && runs_[oldest_run_].end <= flushed_) ++oldest_run_;
}

void WriteBehind::discard() {
    fill_.store(flushed_, std::memory_order_release);
    stamped_ = std::min(stamped_, flushed_);
    reset_if_done();
}

size_t WriteBehind::pending_at_exit() const {
    size_t end = std::min(fill_.load(std::memory_order_acquire), exit_limit_.load(std::memory_order_acquire));
    return end > flushed_ ? end - flushed_ : 0;
}

void WriteBehind::reset_if_done() {
    if (flushed_ != fill_.load(std::memory_order_relaxed)) return;
    fill_.store(0, std::memory_order_release);
    flushed_ = stamped_ = oldest_run_ = run_count_ = 0;
}

}  // namespace platform
