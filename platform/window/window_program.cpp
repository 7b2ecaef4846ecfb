/*
 * Starts a program with the window front end. Error boxes go to the window, the audio device opens
 * before the threads start, and the first thread runs the window's event loop, with program_main
 * handed on to run_program.
 */
#include "platform/dialog/window_box.h"
#include "platform/sound/sound.h"
#include "platform/window/window.h"
#include "platform/window/x11/glut_window.h"

namespace platform {

void run_window_program(int argc, char** argv, ProgramMain program_main) {
    keep_toolkit_arguments(argc, argv);
    use_box_channel(window_box);
    StartOptions options;
    options.program_main = program_main;
    options.caption_names_program = true;
    options.wait_for_next_second = true;
    options.before_threads = open_audio_device;
    options.first_thread = run_window_thread;
    run_program(argc, argv, options);
}

}  // namespace platform
