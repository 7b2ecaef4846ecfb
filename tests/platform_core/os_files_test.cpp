// Opening a file to read it whole, with this binary's own fstat standing in for the
// system's, so that the status of an open file can fail to be read as a test asks.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/files/os_files.h"

namespace {

int failing_errno = 0;  // while not 0, fstat fails with it

int open_descriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

}  // namespace

// A failed fstat leaves its buffer as it likes; here it leaves a folder's mode.
extern "C" int fstat(int handle, struct stat* info) {
    using Fstat = int (*)(int, struct stat*);
    static const Fstat system_fstat = reinterpret_cast<Fstat>(dlsym(RTLD_NEXT, "fstat"));
    if (failing_errno == 0) return system_fstat(handle, info);
    info->st_mode = S_IFDIR | 0755;
    errno = failing_errno;
    return -1;
}

namespace {

struct OpenCase {
    const char* name;
    int fstat_errno;
    int result;  // 0 for a handle
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name << (c.fstat_errno ? ", its status unreadable" : "");
}

class OpenToRead : public testing::TestWithParam<OpenCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("os-files-" + std::to_string(getpid()));
        std::filesystem::create_directory(folder);
        close(open((folder / "plain").c_str(), O_CREAT | O_WRONLY, 0644));
        std::filesystem::create_directory(folder / "folder");
        mkfifo((folder / "fifo").c_str(), 0644);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_P(OpenToRead, OpensAPlainFileAndRefusesTheRestClosingWhatItOpened) {
    const OpenCase& c = GetParam();
    int before = open_descriptors();
    failing_errno = c.fstat_errno;
    int result = platform::os_file_open_to_read(folder / c.name);
    failing_errno = 0;
    if (c.result == 0) {
        ASSERT_GE(result, 0);
        platform::os_file_close(result);
    } else {
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(open_descriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenToRead, testing::Values(
    OpenCase{"plain", 0, 0},
    OpenCase{"folder", 0, -EISDIR},
    OpenCase{"fifo", 0, -EINVAL},
    OpenCase{"missing", 0, -ENOENT},
    OpenCase{"plain", EIO, -EIO},  // its status cannot be read: refused with that error
    OpenCase{"fifo", EOVERFLOW, -EOVERFLOW}));

}  // namespace
