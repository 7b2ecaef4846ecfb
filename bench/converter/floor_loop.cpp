// The floor under the converter's speed: the same rule lookups in the tightest loop,
// without steps, step hook or held-back writes. Usage: korvu_floor_loop INPUT OUTPUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "converter/korvu_rules.h"

namespace {

constexpr size_t kPiece = 256 * 1024;
char input[kPiece];
char output[kPiece];

bool write_all(int file, const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t put = write(file, bytes, count);
        if (put <= 0) return false;
        bytes += put;
        count -= put;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvu_floor_loop INPUT OUTPUT\n");
        return 2;
    }
    int in = open(argv[1], O_RDONLY);
    int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) return 1;
    size_t held = 0;  // bytes of a sequence cut by the end of a piece, carried over
    for (;;) {
        ssize_t got = read(in, input + held, kPiece - held);
        if (got < 0) return 1;
        size_t count = held + got;
        bool at_end = got == 0;
        // Before the end of the input, a lead byte is taken only with its two next bytes at hand.
        size_t last = at_end ? count : (count > 2 ? count - 2 : 0);
        size_t at = 0, made = 0;
        while (at < last) {
            uint8_t byte = input[at];
            const converter::KorvuBlock* block = converter::block_of_lead(byte);
            if (!block) {
                output[made++] = byte;
                ++at;
                continue;
            }
            size_t next = block->continuation_bytes;
            if (at + next < count) {
                uint8_t third = next == 2 ? input[at + 2] : 32;
                converter::KorvuMatch match = converter::match_sequence(*block, static_cast<uint8_t>(input[at + 1]), third);
                if (match.output >= 0) {
                    output[made++] = static_cast<char>(match.output);
                    at += next + 1;
                    continue;
                }
            }
            ++at;  // a lead byte that starts no sequence is left out
        }
        if (!write_all(out, output, made)) return 1;
        if (at_end) break;
        held = count - at;
        std::memmove(input, input + at, held);
    }
    return 0;
}
