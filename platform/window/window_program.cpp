#include "platform/dialog/window_box.h"
#include "platform/window/window.h"
#include "platform/window/x11/glut_window.h"

namespace platform {

namespace {

// First-thread work before the program thread starts: the audio device opens here
// once the sound service exists.
constexpr void (*kOpenAudioDevice)() = nullptr;

}  // namespace

void run_window_program(int argc, char** argv, ProgramMain program_main) {
    keep_toolkit_arguments(argc, argv);
    use_box_channel(window_box);
    StartOptions options;
    options.program_main = program_main;
    options.caption_names_program = true;
    options.wait_for_next_second = true;
    options.before_threads = kOpenAudioDevice;
    options.first_thread = run_window_thread;
    run_program(argc, argv, options);
}

}  // namespace platform
