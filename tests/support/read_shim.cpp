// Preloaded into a program by tests: acts on the reads of a regular file that start at
// READ_SHIM_AT or beyond, of a file whose name ends in READ_SHIM_NAME where that is set.
// With READ_SHIM_GATE (a fifo) the first such read is held until the test lets it go: the
// test's open of the fifo for writing returns once the read is held, and its close lets
// the read go on. With READ_SHIM_FAIL (an errno) every such read fails with that error,
// or only the first of them with READ_SHIM_ONCE set.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Read = ssize_t (*)(int, void*, size_t);

bool named(int handle, const char* ending) {
    if (!ending) return true;
    char path[4096];
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(handle)).c_str(), path, sizeof path);
    return length > 0 && std::string_view(path, length).ends_with(ending);
}

bool chosen(int handle) {
    const char* at = std::getenv("READ_SHIM_AT");
    struct stat info;
    return at && fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && lseek(handle, 0, SEEK_CUR) >= std::atoll(at) &&
           named(handle, std::getenv("READ_SHIM_NAME"));
}

void hold_until_let_go(const char* gate, Read real_read) {
    int waiting = open(gate, O_RDONLY | O_CLOEXEC);
    if (waiting < 0) return;
    char end;
    while (real_read(waiting, &end, 1) > 0) {
    }
    close(waiting);
}

}  // namespace

extern "C" ssize_t read(int handle, void* bytes, size_t count) {
    static const Read real_read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    static bool held = false;
    static bool failed = false;
    const char* gate = std::getenv("READ_SHIM_GATE");
    const char* fail = std::getenv("READ_SHIM_FAIL");
    if (fail && failed && std::getenv("READ_SHIM_ONCE")) fail = nullptr;
    if ((fail || (gate && !held)) && chosen(handle)) {
        if (fail) {
            failed = true;
            errno = std::atoi(fail);
            return -1;
        }
        held = true;
        hold_until_let_go(gate, real_read);
    }
    return real_read(handle, bytes, count);
}
