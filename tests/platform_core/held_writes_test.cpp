// Reads served from pieces read ahead, writes held back with the step that put them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/files/files.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace platform;

// The box text for a byte that failed with a Path/File access error, naming the step that put it;
// told(552) begins "Line: 552".
std::string told(uint32_t step) {
    return "Line: " + std::to_string(step) + " (in main module)\nPath/File access error\nContinue?";
}

// Every box shown is recorded and answered yes, so the run continues past it and the box texts can
// be compared afterwards.
class HeldWrites : public core_test::FileFolder {
protected:
    void SetUp() override {
        FileFolder::SetUp();
        core_test::record_boxes(true);
    }
    // Puts one byte at the current position and then ends the step, so the byte is held back with
    // that step's number.
    void put(int32_t number, char byte, uint32_t step) {
        std::string text(1, byte);
        file_put(number, 0, make_byte_range(text), false);
        end_step(step);
    }
    char get(int32_t number, int64_t position) {
        std::string byte(1, '?');
        file_get(number, position, make_byte_range(byte), position != 0);
        return byte[0];
    }
    // "a" put by step 552, then a stretch of "bcd", all held back for a full disk.
    void stretch_bcd_held_for_a_full_disk();
};

TEST_F(HeldWrites, EachFailingByteIsToldWithTheStepThatPutItInOrder) {
    // Steps 552, 221 and 552 each put a byte on /dev/full; all three fail only at the close, each
    // in its own box and in the order they were put.
    file_open("/dev/full", 2);
    put(2, 'a', 552);
    put(2, 'b', 221);
    put(2, 'c', 552);
    EXPECT_TRUE(core_test::shown_boxes.empty());  // held back so far
    file_close(2);
    EXPECT_EQ(core_test::shown_texts(), (std::vector<std::string>{told(552), told(221), told(552)}));
    EXPECT_FALSE(error_pending());
}

TEST_F(HeldWrites, AnyBoxTellsTheEarlierFailuresFirst) {
    file_open("/dev/full", 2);
    put(2, 'a', 527);
    raise_error(kBadFileNameOrNumber);
    // Ending step 48 with an error pending shows that error's box; the failure held since step 527
    // is told in a box before it.
    end_step(48);
    ASSERT_EQ(core_test::shown_boxes.size(), 2u);
    EXPECT_EQ(core_test::shown_boxes[0].text, told(527));
    EXPECT_EQ(core_test::shown_boxes[1].text, "Line: 48 (in main module)\nBad file name or number\nContinue?");
}

TEST_F(HeldWrites, HeldBytesReachTheFileAtTheCloseInTheirOrder) {
    file_open(path("out"), 2);
    std::string expected;
    // There are 600000 one-byte puts, numbered by steps 552 and 527 in turn; the cast i * 7 to
    // char cycles through byte values, so any reordering of the held bytes shows in the file.
    for (int i = 0; i < 600000; ++i) {
        char byte = static_cast<char>(i * 7);
        put(2, byte, i % 3 ? 552 : 527);
        expected += byte;
    }
    file_close(2);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(read_file("out"), expected);
}

TEST_F(HeldWrites, AnInputThatShrankWhileABoxWaitedGivesZeroBytesPastItsNewEnd) {
    write_file("in", "abcdef");
    file_open(path("in"), 1);
    EXPECT_EQ(get(1, 1), 'a');
    // The file is cut to two bytes after "abcdef" has been opened and 'a' read; the box of step 56
    // comes between the cut and the next reads.
    ASSERT_EQ(truncate(path("in").c_str(), 2), 0);
    raise_error(kBadFileMode);
    end_step(56);  // the box
    // Position 4 lies past the new end of two bytes, so the read gives '\0' rather than the 'd'
    // the file held before; reading on past the end also gives '\0'.
    EXPECT_EQ(get(1, 4), '\0');
    EXPECT_EQ(get(1, 0), '\0');
    EXPECT_EQ(get(1, 2), 'b');
    EXPECT_FALSE(error_pending());
}

struct RunCase {
    std::string input;
    int64_t limit;
    // The value file_copy_run returns: the number of bytes the stretch took.
    int64_t copied;
    std::string output;  // the first byte, put on its own, and the run after it
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.input) << " up to " << c.limit; }

// A stretch that copies plain bytes and stops before a lead byte.
StretchDone copy_to_a_lead(const Stretch& stretch) {
    // Copies at most the smallest of the input count, the pass limit and the room, stopping before
    // 0xC3, 0xD0 or 0xE2; both fields of the result are the count copied.
    size_t at = 0;
    while (at < std::min({stretch.count, stretch.pass_limit, stretch.room})) {
        uint8_t byte = stretch.input[at];
        if (byte == 0xC3 || byte == 0xD0 || byte == 0xE2) break;
        stretch.output[at++] = byte;
    }
    return {at, at};
}

size_t copied_steps(const uint8_t*, size_t taken, uint32_t* steps) {
    // Every byte taken is given step 552, the step that the tests' own puts use.
    std::fill(steps, steps + taken, 552u);
    return taken;
}

// The bytes before a lead byte, which copy_to_a_lead copies unchanged.
size_t unchanged_before_a_lead(const uint8_t* input, size_t count) {
    // Counts the same bytes that copy_to_a_lead copies, stopping at the first lead byte or at
    // count.
    size_t at = 0;
    while (at < count && input[at] != 0xC3 && input[at] != 0xD0 && input[at] != 0xE2) ++at;
    return at;
}

// Each byte copied is a pass of its own.
size_t last_copied(const uint8_t*, size_t taken) { return taken - 1; }

// Combines copy_to_a_lead with the step, unchanged-count and last-pass callbacks above, so a
// stretch behaves as plain copying.
const StretchConverter copy_run{copy_to_a_lead, copied_steps, unchanged_before_a_lead, last_copied};

// The byte that the last pass of the latest run read, '?' where none ran.
char last_pass_byte = '?';

int64_t file_copy_run(int32_t from, int32_t to, int64_t limit) {
    // quick_file gives null for a number with nothing open; the run then starts at position 1,
    // with 0 as the end of the bytes read ahead.
    OpenFile* in = quick_file(from);
    // The run starts at the byte after the current position: once byte 1 has been read, next is 2.
    int64_t next = in ? in->position + 1 : 1;
    last_pass_byte = '?';
    // The run may reach at most limit bytes past next, and no further than the end of the bytes
    // read ahead; the last pass's byte goes to last_pass_byte.
    return file_convert_stretch(from, to, next, next + limit, in ? in->ahead.end() : 0,
                                make_byte_range(&last_pass_byte, 1), copy_run);
}

class CopyRun : public HeldWrites, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CopyRun, CopiesPlainBytesUpToTheLimitTheSetOrTheEnd) {
    const RunCase& c = GetParam();
    write_file("in", c.input);
    file_open(path("in"), 1);
    file_open(path("out"), 2);
    // The first byte is put by step 552 before the run, so it is already held when the run starts.
    std::string first(1, get(1, 1));
    file_put(2, 0, make_byte_range(first), false);
    end_step(552);
    EXPECT_EQ(file_copy_run(1, 2, c.limit), c.copied);
    // With "abc", then a lead byte, and limit 100, the run copies b and c and returns 2; the last
    // pass read input[2], 'c', and reading on gives the lead byte.
    EXPECT_EQ(last_pass_byte, c.copied > 0 ? c.input[c.copied] : '?');
    EXPECT_EQ(get(1, 0), c.input.size() > static_cast<size_t>(c.copied) + 1 ? c.input[c.copied + 1] : '\0');
    file_close(2);
    EXPECT_EQ(read_file("out"), c.output);
}

// Each case stops at the limit, at a lead byte or at the end of input; 0x80, 0xBF, 0xFF and 0xC2
// are not lead bytes for copy_to_a_lead, so the sixth case copies past them.
INSTANTIATE_TEST_SUITE_P(Cases, CopyRun, ::testing::Values(
    RunCase{"abc\xD0\x90xyz", 100, 2, "abc"},
    RunCase{"abc\xD0\x90xyz", 1, 1, "ab"},
    RunCase{"ab", 10, 1, "ab"},
    RunCase{"a\xE2\x80\xA6", 10, 0, "a"},
    RunCase{std::string(40, 'p') + "\xC3\xA4" + "q", 1000, 39, std::string(40, 'p')},
    RunCase{"a\x80\xBF\xFF\xC2q\xC3", 10, 5, "a\x80\xBF\xFF\xC2q"},
    // Long enough to be written straight from the piece read ahead, after the held byte.
    RunCase{std::string(40000, 'p') + "\xC3\xA4", 100000, 39999, std::string(40000, 'p')},
    RunCase{std::string(40000, 'p'), 20000, 20000, std::string(20001, 'p')},
    // Its last byte is the last pass's.
    RunCase{std::string(20000, 'p') + std::string(20000, 'q'), 20000, 20000, std::string(20000, 'p') + "q"}));

// The held byte fails when the run writes to /dev/full; it is told, the run returns 0 and the
// input stays just after byte 1.
TEST_F(HeldWrites, ARunWrittenStraightOnAFullDiskTellsTheHeldByteAndTakesNothing) {
    write_file("in", std::string(40000, 'p'));
    file_open(path("in"), 1);
    file_open("/dev/full", 2);
    put(2, get(1, 1), 552);
    EXPECT_EQ(file_copy_run(1, 2, 100000), 0);
    EXPECT_EQ(last_pass_byte, '?');
    EXPECT_EQ(core_test::shown_texts(), std::vector<std::string>{told(552)});
    EXPECT_EQ(get(1, 0), 'p');  // the run is left to passes of its own
    EXPECT_FALSE(error_pending());
}

TEST_F(HeldWrites, CopyRunCopiesNothingWhereAByteOfItsOwnWouldFail) {
    write_file("in", "abcdef");
    file_open(path("in"), 1);
    EXPECT_EQ(get(1, 1), 'a');
    // This open fails on the missing folder; the error is cleared so that only the missing file 2
    // stops the run.
    file_open("/nonexistent-folder/out", 2);
    clear_error();
    EXPECT_EQ(file_copy_run(1, 2, 5), 0);  // no file 2
    file_open(path("in"), 3);                       // the input itself
    EXPECT_EQ(file_copy_run(1, 1, 5), 0);
    raise_error(kBadFileMode);
    EXPECT_EQ(file_copy_run(1, 3, 5), 0);     // an error is pending
    clear_error();
    EXPECT_EQ(get(1, 0), 'b');                      // nothing was taken
}

// Steps that name the bytes copied: each byte's own value.
size_t steps_of_the_bytes(const uint8_t* input, size_t taken, uint32_t* steps) {
    // Each copied byte's own value becomes the step its output is told with, so the box for 'b'
    // names the step told('b').
    std::copy(input, input + taken, steps);
    return taken;
}
const StretchConverter named_by_bytes{copy_to_a_lead, steps_of_the_bytes, unchanged_before_a_lead, last_copied};

void HeldWrites::stretch_bcd_held_for_a_full_disk() {
    write_file("in", "abcd");
    file_open(path("in"), 1);
    file_open("/dev/full", 2);
    put(2, get(1, 1), 552);
    // The stretch runs from position 2 up to 5, with 4 bytes read ahead: b, c and d are converted
    // and return 3, all held behind the 'a' of step 552.
    EXPECT_EQ(file_convert_stretch(1, 2, 2, 5, 4, make_byte_range(&last_pass_byte, 1), named_by_bytes), 3);
}

TEST_F(HeldWrites, AFailingByteOfAStretchIsToldWithTheStepThatItsInputGivesAgain) {
    stretch_bcd_held_for_a_full_disk();
    EXPECT_TRUE(core_test::shown_boxes.empty());
    file_close(1);  // the held bytes are handed over while their input is still open
    EXPECT_EQ(core_test::shown_texts(), (std::vector<std::string>{told(552), told('b'), told('c'), told('d')}));
}

TEST_F(HeldWrites, AFailingByteOfAStretchIsToldByTheBytesConvertedThoughTheInputChangedSince) {
    stretch_bcd_held_for_a_full_disk();
    write_file("in", "aXYZ");  // another program
    // The close still tells the steps of b, c and d as they were converted, though the file now
    // holds other bytes there.
    file_close(2);
    EXPECT_EQ(core_test::shown_texts(), (std::vector<std::string>{told(552), told('b'), told('c'), told('d')}));
}

TEST_F(HeldWrites, ThePieceAfterAStretchIsReadOnlyOnceItsBytesAreHandedOver) {
    // The second piece would lie where the first was, giving other steps.
    std::string input = "abcd" + std::string(ReadAhead::kCapacity - 4, 'p') + "WXYZ";
    write_file("in", input);
    file_open(path("in"), 1);
    file_open("/dev/full", 2);
    put(2, get(1, 1), 552);
    EXPECT_EQ(file_convert_stretch(1, 2, 2, 5, 4, make_byte_range(&last_pass_byte, 1), named_by_bytes), 3);
    // Reading the second piece hands the held b, c and d over first, so their steps still come
    // from the first piece.
    EXPECT_EQ(get(1, ReadAhead::kCapacity + 1), 'W');
    file_close(2);
    EXPECT_EQ(core_test::shown_texts(), (std::vector<std::string>{told(552), told('b'), told('c'), told('d')}));
}

// These are set in the parent before the fork, and the child's program reads them.
std::string interrupted_file;
int signal_to_send = 0;

// Runs as the child's whole program: it puts 1000 bytes by step 552 and then signals itself
// without closing, so the bytes reach the file only if the ending by the signal hands them over.
void put_then_signal() {
    file_open(interrupted_file, 2);
    for (int i = 0; i < 1000; ++i) {
        std::string byte(1, static_cast<char>('a' + i % 26));
        file_put(2, 0, make_byte_range(byte), false);
        end_step(552);
    }
    kill(getpid(), signal_to_send);
    // The loop keeps the program from ending by itself, so its end can come only from the signal.
    for (;;) pause();
}

class EndingSignal : public HeldWrites, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignal, HandsTheHeldBytesOverThenEndsByTheSignal) {
    interrupted_file = path("out");
    signal_to_send = GetParam();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Only the child starts the program, through run_program; the parent waits for it.
    if (child == 0) {
        char name[] = "program";
        char* argv[] = {name, nullptr};
        StartOptions options;
        options.program_main = put_then_signal;
        run_program(1, argv, options);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must end by the very signal it sent, not by an exit, and only after all 1000 bytes
    // are written.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
    std::string expected;
    for (int i = 0; i < 1000; ++i) expected += static_cast<char>('a' + i % 26);
    EXPECT_EQ(read_file("out"), expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
