// Preloaded into a program by tests: holds the first read of a regular file that starts
// at HOLD_READ_AT or beyond, of a file whose name ends in HOLD_READ_NAME where that is
// set, until the test lets it go, so that the test can act while the program waits.
// HOLD_READ_GATE is a fifo that the test opens for writing, which returns once the read
// is held, and closes to let the read go on.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool named(int handle, const char* ending) {
    if (!ending) return true;
    char path[4096];
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(handle)).c_str(), path, sizeof path);
    return length > 0 && std::string_view(path, length).ends_with(ending);
}

}  // namespace

extern "C" ssize_t read(int handle, void* bytes, size_t count) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read real_read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    static bool held = false;
    const char* at = std::getenv("HOLD_READ_AT");
    const char* gate = std::getenv("HOLD_READ_GATE");
    struct stat info;
    if (!held && at && gate && fstat(handle, &info) == 0 && S_ISREG(info.st_mode) &&
        lseek(handle, 0, SEEK_CUR) >= std::atoll(at) && named(handle, std::getenv("HOLD_READ_NAME"))) {
        held = true;
        int waiting = open(gate, O_RDONLY | O_CLOEXEC);
        char end;
        if (waiting >= 0) {
            while (real_read(waiting, &end, 1) > 0) {
            }
            close(waiting);
        }
    }
    return real_read(handle, bytes, count);
}
