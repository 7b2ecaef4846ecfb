// Printing on a text screen: the held cursor in the last column, wrapping, scrolling,
// print_make_fit, locate_cursor and the control codes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/print/print.h"
#include "platform/ground/errors.h"
#include "platform/screen/screen.h"
#include "platform/screen/screen_state.h"
#include "test_support.h"

namespace {

using Locate = test_support::FreshScreen;

// One step of a printing script. Row and column are read only by kLocate.
struct Op {
    enum Kind { kPrint, kPrintLine, kFit, kFitPrint, kLocate } kind;
    std::string text;
    int row = 0, column = 0;
};
Op print(std::string text) { return {Op::kPrint, std::move(text)}; }
Op print_line(std::string text) { return {Op::kPrintLine, std::move(text)}; }
Op fit(std::string text) { return {Op::kFit, std::move(text)}; }
Op fit_print(std::string text) { return {Op::kFitPrint, std::move(text)}; }
Op locate(int row, int column) { return {Op::kLocate, "", row, column}; }

// Cursor positions are 1-based: a new image starts at row 1, column 1. held means the cursor sits
// on the last column after filling it, so the next printed character first moves to the next row.
struct PrintCase {
    const char* name;
    int columns, rows;
    bool control_codes;
    std::vector<Op> ops;
    std::vector<std::string> screen;  // rows, trailing blanks left out
    int cursor_row, cursor_column;
    bool held;
};
void PrintTo(const PrintCase& print, std::ostream* out) { *out << print.name; }

// Reads the cells row by row at index row * columns + column and drops trailing blanks. For an
// all-blank row, find_last_not_of gives npos, npos + 1 wraps to 0, and the row becomes "".
std::vector<std::string> screen_rows(const platform::ScreenState& state) {
    std::vector<std::string> rows;
    for (int row = 0; row < state.rows; ++row) {
        std::string text;
        for (int column = 0; column < state.columns; ++column)
            text += static_cast<char>(state.cells[row * state.columns + column].character);
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return rows;
}

class Printing : public test_support::FreshScreenWithParam<PrintCase> {};

TEST_P(Printing, FillsTheCellsAndMovesTheCursor) {
    const PrintCase& param = GetParam();
    int32_t image = platform::new_image(param.columns, param.rows, 0);
    platform::set_screen(image);
    platform::set_control_chars(param.control_codes);
    for (const Op& op : param.ops) {
        switch (op.kind) {
            case Op::kPrint: platform::print_string(op.text, false); break;
            case Op::kPrintLine: platform::print_string(op.text, true); break;
            case Op::kFit: platform::print_make_fit(op.text); break;
            // Makes room and then prints the same text, the way a program keeps a field on one
            // row.
            case Op::kFitPrint:
                platform::print_make_fit(op.text);
                platform::print_string(op.text, false);
                break;
            case Op::kLocate: platform::locate_cursor(op.row, op.column); break;
        }
    }
    ASSERT_FALSE(platform::error_pending());
    platform::ScreenState state;
    ASSERT_TRUE(platform::copy_screen(state));
    EXPECT_EQ(screen_rows(state), param.screen);
    EXPECT_EQ(state.cursor.row, param.cursor_row);
    EXPECT_EQ(state.cursor.column, param.cursor_column);
    EXPECT_EQ(state.cursor.held, param.held);
    // cursor_row() must agree with the copied state.
    EXPECT_EQ(platform::cursor_row(), param.cursor_row);
}

// On a 10-column row, " " + "16:00:01" + " " is exactly 10 characters. It fills the row and leaves
// the cursor held in column 10 without scrolling, even when the line is repeated.
const std::vector<Op> kClockLine{locate(1, 1), fit_print(" "), fit_print("16:00:01"), fit_print(" ")};

// With make-fit at column 6, six characters would need columns 6 to 11 and so move to the next
// row, while five end held in column 10. A tab moves to the next stop, here column 9. In the
// cursor-key case, 0x1f twice moves down to row 3, 0x1c right to column 2, X is printed, 0x1e
// moves up, 0x1d twice moves left to column 1, and Y is printed. \v goes home without clearing,
// while \f clears first.
INSTANTIATE_TEST_SUITE_P(
    Rules, Printing,
    testing::Values(
        PrintCase{"ClockLineEndsHeldInColumn10", 10, 1, false, kClockLine, {" 16:00:01"}, 1, 10, true},
        PrintCase{"ClockLineAgainNeverScrolls", 10, 1, false,
                  {locate(1, 1), fit_print(" "), fit_print("15:59:59"), fit_print(" "), locate(1, 1),
                   fit_print(" "), fit_print("16:00:01"), fit_print(" ")},
                  {" 16:00:01"}, 1, 10, true},
        PrintCase{"PrintAtHeldCursorStartsTheNextRow", 10, 2, false, {print("0123456789"), print("X")},
                  {"0123456789", "X"}, 2, 2, false},
        PrintCase{"HeldCursorOnOneRowScrollsOnlyWhenPrintedAgain", 10, 1, false, {print("0123456789"), print("X")},
                  {"X"}, 1, 2, false},
        PrintCase{"LongTextWraps", 10, 2, false, {print("0123456789AB")}, {"0123456789", "AB"}, 2, 3, false},
        PrintCase{"WrapOnTheLastRowScrolls", 10, 2, false, {print("0123456789ABCDEFGHIJKL")}, {"ABCDEFGHIJ", "KL"},
                  2, 3, false},
        PrintCase{"MakeFitMovesTextThatWouldRunPast", 10, 2, false, {locate(1, 6), fit_print("123456")},
                  {"", "123456"}, 2, 7, false},
        PrintCase{"MakeFitLeavesTextThatJustFits", 10, 2, false, {locate(1, 6), fit_print("12345")}, {"     12345", ""},
                  1, 10, true},
        PrintCase{"MakeFitIgnoresAHeldCursor", 10, 2, false, {print("0123456789"), fit("ABC")}, {"0123456789", ""}, 1,
                  10, true},
        PrintCase{"MakeFitIgnoresColumnOne", 10, 2, false, {fit("much longer than ten")}, {"", ""}, 1, 1, false},
        PrintCase{"MakeFitOnTheLastRowScrolls", 10, 1, false, {print("ABCDEF"), fit("GHIJK")}, {""}, 1, 1, false},
        PrintCase{"LineEnd", 10, 2, false, {print_line("AB")}, {"AB", ""}, 2, 1, false},
        PrintCase{"FullRowWithLineEndAdvancesOnce", 10, 3, false, {print_line("0123456789")}, {"0123456789", "", ""},
                  2, 1, false},
        PrintCase{"EmptyLineEndAtHeldCursorAdvancesOnce", 10, 3, false, {print("0123456789"), print_line("")},
                  {"0123456789", "", ""}, 2, 1, false},
        PrintCase{"LocateClearsTheHeldFlag", 10, 2, false, {print("0123456789"), locate(1, 10), print("X")},
                  {"012345678X", ""}, 1, 10, true},
        PrintCase{"ControlCodesOffPrintGlyphs", 10, 1, false, {print("\a\t\n\r\v\f\x1c\x1f")},
                  {"\a\t\n\r\v\f\x1c\x1f"}, 1, 9, false},
        PrintCase{"CarriageReturnAndLineFeedStartANewLine", 10, 3, true, {print("AB\rC\nD")}, {"AB", "C", "D"}, 3, 2,
                  false},
        PrintCase{"TabMovesToTheNextStop", 10, 1, true, {print("A\tB")}, {"A       B"}, 1, 10, false},
        PrintCase{"TabPastTheLastColumnStartsANewLine", 10, 2, true, {locate(1, 10), print("\tZ")}, {"", "Z"}, 2, 2,
                  false},
        PrintCase{"FormFeedClearsAndGoesHome", 10, 2, true, {print("ABC\nDEF\fG")}, {"G", ""}, 1, 2, false},
        PrintCase{"VerticalTabGoesHome", 10, 2, true, {print("ABC\nD\vX")}, {"XBC", "D"}, 1, 2, false},
        PrintCase{"CursorKeysMoveWithinTheScreen", 10, 3, true, {print("\x1f\x1f\x1cX\x1e\x1d\x1dY")},
                  {"", "Y", " X"}, 2, 2, false},
        PrintCase{"CursorMovesStopAtTheEdges", 10, 1, true, {print("\x1d\x1eX\x1f"), locate(1, 10), print("\x1cZ")},
                  {"X        Z"}, 1, 10, true},
        PrintCase{"BellPrintsNothing", 10, 1, true, {print("A\aB")}, {"AB"}, 1, 3, false}),
    [](const testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

// A 10 x 2 screen accepts rows 1 to 2 and columns 1 to 10. Each value outside these raises 5 and
// leaves the cursor where locate(2, 4) put it.
TEST_F(Locate, OffTheScreenRaises5AndLeavesTheCursor) {
    platform::set_screen(platform::new_image(10, 2, 0));
    platform::locate_cursor(2, 4);
    for (auto [row, column] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{1, 0}, std::pair{1, 11}}) {
        platform::locate_cursor(row, column);
        EXPECT_EQ(platform::pending_error(), platform::kIllegalFunctionCall) << row << "," << column;
        platform::clear_error();
        platform::ScreenState state;
        platform::copy_screen(state);
        EXPECT_EQ(state.cursor.row, 2);
        EXPECT_EQ(state.cursor.column, 4);
    }
}

}  // namespace
