#include "alarm/alarm_main.h"
#include "platform/window/window.h"

int main(int argc, char** argv) { platform::run_window_program(argc, argv, alarm_clock::alarm_main); }
