#include "platform/keyboard/key_buffer.h"

#include <array>
#include <atomic>

#include "platform/keyboard/keyboard.h"
#include "platform/ground/errors.h"

namespace platform {

namespace {

// A ring of 16 entries holds 15 keys: full when the writer is one entry behind the reader.
constexpr unsigned kEntries = 16;

struct Entry {
    uint8_t code;
    uint8_t scan;
};

std::array<Entry, kEntries> entries{};
// Each side moves only its own position, after it has stored or read the entry.
std::atomic<unsigned> write_position{0};
std::atomic<unsigned> read_position{0};

}  // namespace

bool buffer_key(uint8_t code, uint8_t scan) {
    unsigned write = write_position.load(std::memory_order_relaxed);
    unsigned next = (write + 1) % kEntries;
    if (next == read_position.load(std::memory_order_acquire)) return false;
    entries[write] = {code, scan};
    write_position.store(next, std::memory_order_release);
    return true;
}

ByteString read_key_string() {
    if (error_pending()) return {};
    unsigned read = read_position.load(std::memory_order_relaxed);
    if (read == write_position.load(std::memory_order_acquire)) return {};
    Entry entry = entries[read];
    read_position.store((read + 1) % kEntries, std::memory_order_release);
    if (entry.code != 0) return ByteString(1, static_cast<char>(entry.code));
    if (entry.scan == 0) return ByteString(1, '\0');
    return ByteString{'\0', static_cast<char>(entry.scan)};
}

}  // namespace platform
