/*
 * Asks a question in a small modal dialog window made with freeglut and drawn with OpenGL. A
 * question handed over by another thread is answered through give_box_answer; one asked on the
 * window thread itself spins the event loop until local_answer is set. open_box lays out the lines
 * and buttons, creates the window centred over the program window and registers its callbacks. A
 * key, a click or the window system's close then ends it, and the exchange on box_window lets only
 * the first of these answer.
 */
#include "platform/window/x11/glut_box.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/window/window_box.h"
#include "platform/window/window_state.h"
#include "platform/window/x11/glut_window.h"
#include "platform/window/x11/picture_limit.h"

namespace platform {

namespace {

void* const kFont = GLUT_BITMAP_HELVETICA_12;
constexpr int kLineHeight = 18;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
constexpr int kMinimumWidth = 260;
constexpr double kEventLoopPollMs = 10;

struct Button {
    const char* label;
    bool yes;
    int x, y;
};

// 0: no dialog open. Read by the Pause key watcher too.
std::atomic<int> box_window{0};
int box_width = 0;
int box_height = 0;
std::vector<std::string> lines;
std::vector<Button> buttons;
// Decides where answer sends the result; -1 in local_answer means not answered yet.
bool asked_by_window_thread = false;
int local_answer = -1;

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

int text_width(const std::string& text) {
    return glutBitmapLength(kFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

void draw_text(int x, int baseline, const std::string& text) {
    glRasterPos2i(x, baseline);
    glutBitmapString(kFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

void draw_rectangle(GLenum mode, int x, int y, int width, int height) {
    glBegin(mode);
    // The half-pixel offsets put the outline on pixel centres under the pixel projection.
    glVertex2f(x + 0.5f, y + 0.5f);
    glVertex2f(x + width - 0.5f, y + 0.5f);
    glVertex2f(x + width - 0.5f, y + height - 0.5f);
    glVertex2f(x + 0.5f, y + height - 0.5f);
    glEnd();
}

void on_box_display() {
    // A window that is too large for the window system gets no drawing.
    if (!picture_fits_window()) return;
    glViewport(0, 0, box_width, box_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, box_width, box_height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.94f, 0.94f, 0.94f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0, 0, 0);
    // Baseline of line i is 28 + 18*i, so the first line sits a margin below the top.
    for (size_t i = 0; i < lines.size(); ++i) draw_text(kMargin, kMargin + 12 + static_cast<int>(i) * kLineHeight, lines[i]);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& button = buttons[i];
        glColor3f(1, 1, 1);
        draw_rectangle(GL_QUADS, button.x, button.y, kButtonWidth, kButtonHeight);
        glColor3f(i == 0 ? 0.0f : 0.5f, i == 0 ? 0.4f : 0.5f, i == 0 ? 0.85f : 0.5f);  // the default button stands out
        draw_rectangle(GL_LINE_LOOP, button.x, button.y, kButtonWidth, kButtonHeight);
        glColor3f(0, 0, 0);
        draw_text(button.x + (kButtonWidth - text_width(button.label)) / 2, button.y + 17, button.label);
    }
    glutSwapBuffers();
}

// The program window becomes current again first, since the box window was the current one.
void answer(bool yes) {
    select_program_window();
    if (asked_by_window_thread)
        local_answer = yes ? 1 : 0;
    else
        give_box_answer(yes);
}

void close_box(bool yes) {
    // Taking the id and storing 0 in one step means a second close of the same dialog returns here
    // without answering again.
    int closing = box_window.exchange(0);
    if (closing == 0) return;
    glutDestroyWindow(closing);
    answer(yes);
}

bool default_answer() { return true; }  // Yes, or OK

void on_box_key(unsigned char key, int, int) {
    bool yes_no = buttons.size() == 2;
    // Enter chooses the first button, Yes or OK; y and n count only when there are two buttons.
    if (key == '\r' || (yes_no && (key == 'y' || key == 'Y'))) close_box(true);
    else if (yes_no && (key == 'n' || key == 'N')) close_box(false);
}

void on_box_mouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_UP) return;
    for (const Button& candidate : buttons)
        if (x >= candidate.x && x < candidate.x + kButtonWidth && y >= candidate.y && y < candidate.y + kButtonHeight)
            return close_box(candidate.yes);
}

// Closing the dialog through the window system counts as the default button.
void on_box_closed() {
    // The window system is already closing the window, so it is not destroyed here.
    if (box_window.exchange(0) == 0) return;
    answer(default_answer());
}

// The box's text as a property of its window, for tools that read windows.
void publish_text(Display* display, Window window, const BoxQuestion& question) {
    Atom property = XInternAtom(display, "_PLATFORM_BOX_TEXT", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(question.text.data()), static_cast<int>(question.text.size()));
}

// Layout example: three lines under Yes and No give a button row 2*90-10 = 170 wide, so the box is
// max(260, widest+32, 202). The buttons start at (260-170)/2 = 45, at top 16+54+16 = 86, and the
// height is 86+26+16 = 128.
void open_box(const BoxQuestion& question, bool by_window_thread) {
    asked_by_window_thread = by_window_thread;
    lines = split_lines(question.text);
    buttons.clear();
    if (question.yes_no) {
        buttons.push_back({"Yes", true, 0, 0});
        buttons.push_back({"No", false, 0, 0});
    } else {
        buttons.push_back({"OK", true, 0, 0});
    }
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, text_width(line));
    int buttons_width = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    box_width = std::max({kMinimumWidth, widest + 2 * kMargin, buttons_width + 2 * kMargin});
    int buttons_top = kMargin + static_cast<int>(lines.size()) * kLineHeight + kMargin;
    box_height = buttons_top + kButtonHeight + kMargin;
    int x = (box_width - buttons_width) / 2;
    for (Button& button : buttons) {
        button.x = x;
        button.y = buttons_top;
        x += kButtonWidth + kButtonGap;
    }
    // Centred over the program window.
    int left = 0, top = 0;
    if (select_program_window()) {
        left = glutGet(GLUT_WINDOW_X) + (glutGet(GLUT_WINDOW_WIDTH) - box_width) / 2;
        top = glutGet(GLUT_WINDOW_Y) + (glutGet(GLUT_WINDOW_HEIGHT) - box_height) / 2;
    }
    glutInitWindowPosition(std::max(0, left), std::max(0, top));
    glutInitWindowSize(box_width, box_height);
    // The new window becomes current, so the drawable read next and the callbacks set below are
    // the box's.
    box_window.store(glutCreateWindow(question.caption.c_str()));
    Display* display = glXGetCurrentDisplay();
    Window window = glXGetCurrentDrawable();
    XSetTransientForHint(display, window, window_native_id());
    publish_text(display, window, question);
    XFlush(display);
    glutDisplayFunc(on_box_display);
    glutReshapeFunc(note_window_size);
    glutKeyboardFunc(on_box_key);
    glutMouseFunc(on_box_mouse);
    glutCloseFunc(on_box_closed);
    // The program window is made current again only after the callbacks, which freeglut attaches
    // to the current window.
    select_program_window();
}

}  // namespace

bool box_open() { return box_window != 0; }

void show_waiting_box() {
    if (box_open()) {
        if (!window_open()) close_box(default_answer());
        return;
    }
    std::optional<BoxQuestion> question = take_box_question();
    if (!question) return;
    if (!window_open()) {
        give_box_answer(true);  // a box that cannot be shown counts as Yes
        return;
    }
    open_box(*question, false);
}

bool ask_on_window_thread(const std::string& caption, const std::string& text, bool yes_no) {
    // A dialog already open means no second one; the question then counts as Yes.
    if (box_open()) return true;
    local_answer = -1;
    open_box({caption, text, yes_no}, true);
    while (local_answer < 0) {
        glutMainLoopEvent();
        sleep_milliseconds(kEventLoopPollMs);
    }
    return local_answer == 1;
}

}  // namespace platform
