// Preloaded into the alarm clock by tests: the first thread that the process asks for
// after it has selected key presses alone on a window (what the Pause-key reader does
// just before it starts its thread) is refused, as a process limit would refuse it.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<bool> refuse_next{false};
}  // namespace

extern "C" int XSelectInput(Display* display, Window window, long mask) {
    using Real = int (*)(Display*, Window, long);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XSelectInput"));
    if (mask == KeyPressMask) refuse_next.store(true);
    return real(display, window, mask);
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    using Real = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refuse_next.exchange(false)) return EAGAIN;
    return real(thread, attributes, start, argument);
}
