#pragma once
// Input read in large pieces and served from memory.
#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {

class ReadAhead {
public:
    static constexpr int64_t kCapacity = 256 * 1024;

    bool holds(int64_t offset) const { return offset >= start_ && offset < start_ + length_; }
    // One past the last offset held.
    int64_t end() const { return start_ + length_; }
    const char* at(int64_t offset) const { return bytes_.get() + (offset - start_); }
    // The byte at the offset where it is held, else nullptr.
    const char* find(int64_t offset) const {
        uint64_t index = static_cast<uint64_t>(offset - start_);
        return index < static_cast<uint64_t>(length_) ? bytes_.get() + index : nullptr;
    }
    // Takes the memory for the pieces; only what is read is ever touched.
    void reserve() {
        if (!bytes_) bytes_ = std::make_unique_for_overwrite<char[]>(kCapacity);
    }
    // Room for a piece read at this offset; the caller fills it and then calls took().
    char* piece_at(int64_t offset) {
        reserve();
        start_ = offset;
        length_ = 0;
        return bytes_.get();
    }
    void took(int64_t count) { length_ = count; }
    // The piece read at the end: zero bytes, as every read past the end gives.
    void took_end() {
        std::memset(bytes_.get(), 0, kCapacity);
        length_ = kCapacity;
    }
    void forget() { start_ = length_ = 0; }
    bool empty() const { return length_ == 0; }

private:
    std::unique_ptr<char[]> bytes_;
    int64_t start_ = 0;
    int64_t length_ = 0;
};

}  // namespace platform
