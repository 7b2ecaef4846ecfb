/*
 * Hands converter_main to the platform runtime as the program's main function.
 */
#include "converter/converter_main.h"
#include "platform/runtime/runtime.h"

int main(int argc, char** argv) {
    platform::StartOptions options;
    options.program_main = converter::converter_main;
    platform::run_program(argc, argv, options);
}
