#pragma once
// Shared by the screen and font tests: fonts on disk, a private working folder, and a
// stand-in for the platform loop thread.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/screen/refresh.h"
#include "support/temp_folder.h"

namespace test_support {

inline const std::string kMonoFont = FONT_FOLDER "/DejaVuSansMono.ttf";
inline const std::string kProportionalFont = FONT_FOLDER "/DejaVuSans.ttf";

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
