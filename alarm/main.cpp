#include "alarm/alarm_main.h"
#include "alarm/icon/alarm_icon.h"
#include "platform/runtime/runtime.h"
#include "platform/sound/sound.h"
#include "platform/window/window.h"

// A windowed program: the audio device opens before the threads start, the window runs
// on the first thread, and error boxes are dialogs of the window.
int main(int argc, char** argv) {
    platform::use_icon_images(alarm_clock::alarm_icon_images);
    platform::keep_toolkit_arguments(argc, argv);
    platform::StartOptions options;
    options.program_main = alarm_clock::alarm_main;
    options.box_channel = &platform::window_box;
    options.caption_names_program = true;
    options.wait_for_next_second = true;
    options.before_threads = platform::open_audio_device;
    options.first_thread = platform::run_window_thread;
    platform::run_program(argc, argv, options);
}
