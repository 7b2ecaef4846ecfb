/*
 * Tests the numbered file service in a fresh folder per test. Opening binds a number to a path,
 * creates a missing file and keeps an existing file's content. Reads and writes go to a 1-based
 * position or on from the current one. Each call's outcome is checked as the error it leaves
 * pending, which is cleared before the next call so that call runs. Writes to a full disk are held
 * back and only surface as an error at the close.
 */
#include "platform/files/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core_test_support.h"

namespace {

using namespace platform;

class Files : public core_test::FileFolder {
protected:
    // One byte read at a 1-based position, or at the current position with 0.
    std::string get(int32_t number, int64_t position) {
        // The byte starts as '?', so a read that leaves the buffer untouched shows as '?' rather
        // than as a byte that looks plausible.
        std::string byte(1, '?');
        // The last argument says whether a position was given: position 0 reads on from the
        // current position, so get(1, 2) then get(1, 0) reads bytes 2 and 3.
        file_get(number, position, make_byte_range(byte), position != 0);
        return byte;
    }
};

TEST_F(Files, ReadsAtAPositionThenOnFromThere) {
    write_file("in", "abcde");
    file_open(path("in"), 1);
    EXPECT_EQ(file_length(1), 5);
    // Position 2 is 1-based, so it gives the second byte, and the reads on from there continue
    // after it.
    EXPECT_EQ(get(1, 2), "b");
    EXPECT_EQ(get(1, 0), "c");
    EXPECT_EQ(get(1, 0), "d");
    EXPECT_EQ(get(1, 1), "a");  // a position given reads there afresh
    EXPECT_FALSE(error_pending());
}

TEST_F(Files, ReadingPastTheEndGivesTheZeroByteWithoutError) {
    write_file("in", "xy");
    file_open(path("in"), 1);
    EXPECT_EQ(get(1, 2), "y");
    // After byte 2 of a two-byte file, reading on gives '\0' rather than an error; position 9, far
    // past the end, does the same.
    EXPECT_EQ(get(1, 0), std::string(1, '\0'));
    EXPECT_EQ(get(1, 9), std::string(1, '\0'));
    EXPECT_FALSE(error_pending());
}

TEST_F(Files, PositionBelowOneIsBadRecordNumber) {
    write_file("in", "xy");
    file_open(path("in"), 1);
    std::string byte(1, '?');
    // The position flag is true with position 0, so this is a position below one rather than a
    // read on from the current position.
    file_get(1, 0, make_byte_range(byte), true);
    EXPECT_EQ(pending_error(), kBadRecordNumber);
    // The failed read leaves the buffer as it was.
    EXPECT_EQ(byte, "?");
}

TEST_F(Files, MissingFileIsCreatedEmpty) {
    file_open(path("new"), 1);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(file_length(1), 0);
    struct stat info;
    EXPECT_EQ(stat(path("new").c_str(), &info), 0);
}

TEST_F(Files, OpenKeepsContentUntilTruncated) {
    write_file("out", "old content");
    file_open(path("out"), 2);
    EXPECT_EQ(file_length(2), 11);
    // Opening alone kept all 11 bytes; only this call empties the file, so the single byte written
    // after it is all that remains.
    file_truncate_if_writable(2);
    EXPECT_EQ(file_length(2), 0);
    std::string byte = "k";
    file_put(2, 0, make_byte_range(byte), false);
    file_close(2);
    EXPECT_EQ(read_file("out"), "k");
}

TEST_F(Files, WritesGoOneAfterAnotherWithoutAnythingAdded) {
    file_open(path("out"), 2);
    std::string one = "A", zero(1, '\0');
    file_put(2, 0, make_byte_range(one), false);
    // file_put_string adds no length or terminator around the zero byte, so the file is exactly
    // three bytes long.
    file_put_string(2, 0, make_byte_range(zero), false);
    file_put(2, 0, make_byte_range(one), false);
    file_close(2);
    EXPECT_EQ(read_file("out"), std::string("A\0A", 3));
}

TEST_F(Files, BothSeparatorsNameTheSameFile) {
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    write_file("sub/in", "q");
    // The folder is joined to sub/in with backslashes; the open must reach the same file that was
    // written through forward slashes.
    std::string backslashed = folder + "\\sub\\in";
    file_open(backslashed, 1);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(get(1, 1), "q");
}

struct OpenFailure {
    const char* name;  // inside the test's folder
    int32_t error;
};
void PrintTo(const OpenFailure& c, std::ostream* out) { *out << c.name << ": error " << c.error; }

class FailingOpen : public Files, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(FailingOpen, RaisesTheErrorAndBindsNothing) {
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    write_file("plain", "x");
    file_open(path(GetParam().name), 1);
    EXPECT_EQ(pending_error(), GetParam().error);
    clear_error();
    // A failed open leaves number 1 unbound, so asking its length raises kBadFileNameOrNumber,
    // while closing it raises nothing.
    EXPECT_EQ(file_length(1), 0);
    EXPECT_EQ(pending_error(), kBadFileNameOrNumber);
    clear_error();
    file_close(1);  // passed over without an error
    EXPECT_FALSE(error_pending());
}

// A missing folder and a plain file standing where a folder should be both give kPathNotFound;
// opening a folder itself gives kPermissionDenied.
INSTANTIATE_TEST_SUITE_P(Cases, FailingOpen, ::testing::Values(
    OpenFailure{"missing/in", kPathNotFound},
    OpenFailure{"plain/in", kPathNotFound},  // a file on the path
    OpenFailure{"folder", kPermissionDenied}));

TEST_F(Files, FileNumberRules) {
    write_file("in", "x");
    // Number 0 is not a valid file number.
    file_open(path("in"), 0);
    EXPECT_EQ(pending_error(), kBadFileNameOrNumber);
    clear_error();
    file_open(path("in"), 1);
    // A second open on a number that is already bound raises kFileAlreadyOpen.
    file_open(path("in"), 1);
    EXPECT_EQ(pending_error(), kFileAlreadyOpen);
    clear_error();
    std::string byte = "x";
    // Number 3 was never opened.
    file_put(3, 0, make_byte_range(byte), false);
    EXPECT_EQ(pending_error(), kBadFileNameOrNumber);
}

TEST_F(Files, NothingHappensWhileAnErrorIsPending) {
    file_open(path("out"), 2);
    // With this error pending, the put and the open below do nothing and keep the error: out stays
    // empty and other is never created.
    raise_error(kPathNotFound);
    std::string byte = "x";
    file_put(2, 0, make_byte_range(byte), false);
    file_open(path("other"), 3);
    EXPECT_EQ(pending_error(), kPathNotFound);
    clear_error();
    file_close(2);
    EXPECT_EQ(read_file("out"), "");
    struct stat info;
    EXPECT_NE(stat(path("other").c_str(), &info), 0);
}

TEST_F(Files, FullDiskIsPathFileAccessError) {
    // /dev/full opens normally, and only its writes fail, with ENOSPC.
    file_open("/dev/full", 2);
    ASSERT_FALSE(error_pending());
    std::string byte = "x";
    file_put(2, 0, make_byte_range(byte), false);
    // Held back until the close, which the same step runs: the step's own error.
    file_close(2);
    EXPECT_EQ(pending_error(), kPathFileAccessError);
}

}  // namespace
