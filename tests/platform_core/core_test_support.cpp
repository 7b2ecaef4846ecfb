/*
 * Shared pieces for the platform core tests. A file fixture installs the file hand-over and
 * exit-flush hooks and works in a fresh temporary folder. A recording box channel captures every
 * dialog and answers questions with a preset reply. A helper runs a program's main in a forked
 * child and collects its standard output within a time limit.
 */
#include "core_test_support.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/dialog/error_box.h"
#include "platform/files/hand_over.h"
#include "platform/ground/hooks.h"
#include "platform/runtime/runtime.h"

namespace core_test {

// The CleanErrors setup runs first, and the hooks go in before the folder is made.
void FileFolder::SetUp() {
    CleanErrors::SetUp();
    platform::set_before_show(platform::file_hand_over_before_show);
    platform::set_final_flush(platform::file_flush_for_exit);
    temp = std::make_unique<test_support::TempFolder>("core-files");
    folder = temp->path().string();
}

// Every file is closed before the temporary folder is dropped, and the folder goes last.
void FileFolder::TearDown() {
    platform::file_close_all();
    CleanErrors::TearDown();
    temp.reset();
}

void FileFolder::write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
}

// Gives the whole file; a file that cannot be opened yields an empty string.
std::string FileFolder::read_file(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<ShownBox> shown_boxes;
bool answer_yes = true;

namespace {
// Questions are recorded and answered with answer_yes; told messages at 793 are only recorded.
bool record_box(const std::string& caption, const std::string& text) {
    shown_boxes.push_back({caption, text});
    return answer_yes;
}
void record_tell(const std::string& caption, const std::string& text) { shown_boxes.push_back({caption, text}); }
const platform::BoxChannel recording_channel{record_box, record_tell};
}  // namespace

// Clears earlier records and sets the reply before routing boxes here.
void record_boxes(bool answer) {
    shown_boxes.clear();
    answer_yes = answer;
    platform::use_box_channel(recording_channel);
}

std::vector<std::string> shown_texts() {
    std::vector<std::string> texts;
    for (const ShownBox& box : shown_boxes) texts.push_back(box.text);
    return texts;
}

ChildRun run_program_in_child(void (*program_main)(), double limit_seconds) {
    ChildRun run;
    int channel[2];
    // On a failed pipe or fork the default ChildRun comes back unchanged.
    if (pipe(channel) != 0) return run;
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        close(channel[0]);
        // The child's standard output goes into the pipe, so the parent sees what the program
        // prints.
        dup2(channel[1], STDOUT_FILENO);
        char name[] = "program";
        char* argv[] = {name, nullptr};
        platform::StartOptions options;
        options.program_main = program_main;
        platform::run_program(1, argv, options);
    }
    close(channel[1]);
    auto seconds_since_start = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pollfd readable{channel[0], POLLIN, 0};
    char buffer[512];
    // Reads until end of file or the time limit; the 50 ms poll keeps the limit checked even while
    // the child is silent.
    while (seconds_since_start() < limit_seconds) {
        if (poll(&readable, 1, 50) <= 0) continue;
        ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got <= 0) break;
        run.output.append(buffer, got);
    }
    close(channel[0]);
    int status = 0;
    // Waits for the child without blocking and kills it once the limit has passed, so the loop
    // always ends.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (seconds_since_start() > limit_seconds) kill(child, SIGKILL);
        usleep(1000);
    }
    run.seconds = seconds_since_start();
    run.exited = WIFEXITED(status);
    // A child ended by a signal, such as the kill above, reports -1.
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace core_test
