#pragma once
// Shared by the screen and font tests: a fresh start for each test, fonts on disk, a
// private working folder, and a stand-in for the platform loop thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/font/font_table.h"
#include "platform/ground/errors.h"
#include "platform/print/print.h"
#include "platform/screen/frames.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"
#include "support/temp_folder.h"

namespace test_support {

inline const std::string kMonoFont = FONT_FOLDER "/DejaVuSansMono.ttf";
inline const std::string kProportionalFont = FONT_FOLDER "/DejaVuSans.ttf";

// The screen, its frames, the loaded fonts and the pending error last the whole run:
// each test starts without them, as a program does, and leaves none behind.
class FreshScreen : public testing::Test {
protected:
    void SetUp() override { start_over(); }
    void TearDown() override { start_over(); }
    static void start_over() {
        platform::forget_images();
        platform::forget_destination();
        platform::forget_frames();
        platform::reset_refresh();
        platform::forget_loaded_fonts();
        platform::clear_error();
    }
};

template <typename Param>
class FreshScreenWithParam : public FreshScreen, public testing::WithParamInterface<Param> {};

inline std::vector<uint8_t> file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the test in an empty folder of its own, removed afterwards.
class WorkingFolder {
public:
    WorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_{"screen_font"};
    std::filesystem::path previous_;
};

// Turns like the platform loop thread's: a 15 and a 1 ms sleep, then the frame service.
class LoopThread {
public:
    LoopThread()
        : thread_([this] {
              while (!stop_) {
                  platform::sleep_milliseconds(15);
                  platform::sleep_milliseconds(1);
                  platform::refresh_turn();
              }
          }) {}
    ~LoopThread() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace test_support
