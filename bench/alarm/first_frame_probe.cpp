// Starts a program on $DISPLAY and tells, on the wall clock, when it was started, when
// its first top-level window was mapped and when that window first showed more than
// one colour. The window is read with XGetImage over one connection, about every
// millisecond, so the times are precise to a few milliseconds.
// Usage: first_frame_probe START_FRACTION PROGRAM [ARGUMENTS...]
// It waits until the wall clock is START_FRACTION (0 to 1) into a second, starts the
// program, prints the lines "pid PID", "started TIME", "window ID TIME" and "frame TIME",
// then waits for the program's end (the caller ends it) and exits with its status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kGiveUpSeconds = 30;

double wall_seconds() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

void pause_a_millisecond() {
    timespec step{0, 1000000};
    nanosleep(&step, nullptr);
}

void wait_for_fraction(double fraction) {
    double now = wall_seconds();
    double whole = static_cast<long long>(now);
    double target = whole + fraction;
    if (target <= now) target += 1;
    double wait = target - now;
    timespec pause{static_cast<time_t>(wait), static_cast<long>((wait - static_cast<time_t>(wait)) * 1e9)};
    nanosleep(&pause, nullptr);
}

// A window may be unmapped or gone between two requests: such errors only mean "not yet".
int ignore_error(Display*, XErrorEvent*) { return 0; }

Window mapped_top_level(Display* display) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (children) XFree(children);
    }
    return found;
}

// Only the part of the window on the screen can be read (it may stand at -1, -1).
bool shows_two_colours(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    int x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) return false;
    int left = x < 0 ? -x : 0, top = y < 0 ? -y : 0;
    int width = std::min(attributes.width, WidthOfScreen(attributes.screen) - x) - left;
    int height = std::min(attributes.height, HeightOfScreen(attributes.screen) - y) - top;
    if (width <= 0 || height <= 0) return false;
    XImage* image = XGetImage(display, window, left, top, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    unsigned long first = XGetPixel(image, 0, 0);
    bool two = false;
    for (int row = 0; row < image->height && !two; ++row)
        for (int column = 0; column < image->width && !two; ++column) two = XGetPixel(image, column, row) != first;
    XDestroyImage(image);
    return two;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s START_FRACTION PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    wait_for_fraction(std::atof(argv[1]));
    double started = wall_seconds();
    pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::printf("pid %d\nstarted %.6f\n", static_cast<int>(child), started);
    std::fflush(stdout);
    Window window = 0;
    while (!window && wall_seconds() - started < kGiveUpSeconds) {
        window = mapped_top_level(display);
        if (!window) pause_a_millisecond();
    }
    if (window) {
        std::printf("window %lu %.6f\n", window, wall_seconds());
        std::fflush(stdout);
        while (wall_seconds() - started < kGiveUpSeconds) {
            if (shows_two_colours(display, window)) {
                std::printf("frame %.6f\n", wall_seconds());
                break;
            }
            pause_a_millisecond();
        }
    }
    std::fclose(stdout);
    XCloseDisplay(display);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
