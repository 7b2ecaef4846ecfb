#include "platform/files/write_behind.h"

#include <algorithm>

namespace platform {

void WriteBehind::allocate() {
    // Left uninitialised: only the part in use is ever touched.
    bytes_.reset(new char[kCapacity]);
    runs_.reset(new StepRun[kCapacity]);
    // A stretch ends at a percentage or at a piece read ahead: a buffer seldom holds more
    // than a hundred, and with their room taken now, a run short of memory fails before
    // its output is emptied rather than in the middle.
    stretches_.reserve(kUsualStretches);
    limit_ = kCapacity;
}

void WriteBehind::took_stretch(size_t count, const StretchOrigin& origin) {
    size_t end = fill_.load(std::memory_order_relaxed) + count;
    stretches_.push_back(origin);
    runs_[run_count_++] = {static_cast<uint32_t>(end), kStretchRun | static_cast<uint32_t>(stretches_.size() - 1)};
    stamped_ = end;
    fill_.store(end, std::memory_order_release);
}

WriteBehind::Origin WriteBehind::oldest_origin() const {
    if (flushed_ >= stamped_) return {kUnstamped, nullptr, 0};
    size_t run = oldest_run_;
    while (runs_[run].end <= flushed_) ++run;
    uint32_t step = runs_[run].step;
    if (!(step & kStretchRun)) return {step, nullptr, 0};
    size_t start = run == 0 ? 0 : runs_[run - 1].end;
    return {0, &stretches_[step & ~kStretchRun], flushed_ - start};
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
    stretches_.clear();
}

}  // namespace platform
