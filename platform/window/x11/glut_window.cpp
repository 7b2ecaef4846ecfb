#include "platform/window/x11/glut_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ground/requests.h"
#include "platform/keyboard/key_event.h"
#include "platform/keyboard/x11/glut_keys.h"
#include "platform/keyboard/x11/pause_keys.h"
#include "platform/screen/frames.h"
#include "platform/window/window.h"
#include "platform/window/window_box.h"
#include "platform/window/window_state.h"
#include "platform/window/window_view.h"
#include "platform/window/x11/frame_presenter.h"
#include "platform/window/x11/full_screen.h"
#include "platform/window/x11/glut_box.h"
#include "platform/window/x11/picture_limit.h"
#include "platform/window/x11/display_faults.h"
#include "platform/window/x11/window_icon.h"
#include "platform/window/x11/window_waker.h"

namespace platform {

namespace {

int toolkit_argc = 0;
char** toolkit_argv = nullptr;

int program_window = 0;
uint64_t program_window_id = 0;
int client_width = 0;
int client_height = 0;
bool resize_outstanding = false;

constexpr int kStartWidth = 640;
constexpr int kStartHeight = 400;

// The name the program was started under, as its messages begin.
std::string program_name() {
    std::string name = toolkit_argc > 0 ? toolkit_argv[0] : "";
    return name.substr(name.find_last_of("/\\") + 1);
}

// freeglut reports what it cannot do (no display, no such display mode); the
// process then ends with status 1.
[[noreturn]] void toolkit_failed(const char* format, va_list arguments) {
    std::fprintf(stderr, "%s: ", program_name().c_str());
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    _exit(1);
}

// The window follows the frame's size while it is not in full screen.
void follow_frame_size() {
    if (!frame_uploaded() || is_full_screen(current_view()) || pending_view()) return;
    if (uploaded_width() == client_width && uploaded_height() == client_height) return;
    if (resize_outstanding) return;
    glutReshapeWindow(uploaded_width(), uploaded_height());
    resize_outstanding = true;
    glutPostRedisplay();
}

// Opens the dialog of a question waiting, outside the display callback.
void on_box_question(int) { show_waiting_box(); }

// What other threads handed over: the title, the icon, a newer frame, a question.
void take_hand_overs() {
    if (auto title = take_new_title()) glutSetWindowTitle(title->c_str());
    if (take_icon_request()) set_icon_images(program_window_id);
    // While paused the window keeps its picture.
    if (!pause_requested())
        if (const Frame* frame = take_newest_frame()) upload_frame(*frame);
    if (box_question_waiting()) glutTimerFunc(0, on_box_question, 0);
}

// Called for every exposure, the wake-ups of other threads among them.
void on_display() {
    take_hand_overs();
    follow_frame_size();
    if (pending_view() && !resize_outstanding) carry_out_view_change(uploaded_width(), uploaded_height());
    if (!picture_fits_window()) return;
    bool fill = is_full_screen(current_view());
    draw_frame(client_width, client_height, fill, fill && smoothing_on());
    glutSwapBuffers();
}

void on_reshape(int width, int height) {
    note_window_size(width, height);
    client_width = width;
    client_height = height;
    resize_outstanding = false;
    glutPostRedisplay();
}

void on_close() {
    mark_window_closed();
    set_exit_request();
    // A dialog open over the window closes with it, answered with its default.
    show_waiting_box();
}

void take_key(const KeyStroke& key) {
    if (box_open()) return;  // the box is modal
    // A Pause pressed before this key is taken first.
    poll_pause_keys();
    bool was_paused = pause_requested();
    handle_key_event(key);
    // A key that ends the pause shows the frames made meanwhile; Alt+Enter the new view.
    if (take_view_change() || (was_paused && !pause_requested())) glutPostRedisplay();
}


void on_character(unsigned char character, int, int) { take_key(glut_character_key(character)); }
void on_special(int glut_key, int, int) {
    if (auto key = glut_special_key(glut_key)) take_key(*key);
}

void load_gl_entry_points() {
    glewExperimental = GL_TRUE;
    GLenum result = glewInit();
    if (result != GLEW_OK)
        ask_on_window_thread("Alert", reinterpret_cast<const char*>(glewGetErrorString(result)), false);
}

}  // namespace

void keep_toolkit_arguments(int argc, char** argv) {
    // The program takes no command line: the toolkit gets its name alone, so that no
    // argument (-display, -geometry, ...) changes where or how the window opens.
    toolkit_argc = argc > 0 ? 1 : 0;
    toolkit_argv = argv;
}

bool select_program_window() {
    if (!window_open()) return false;
    if (glutGetWindow() != program_window) glutSetWindow(program_window);
    return true;
}

void run_window_thread() {
    mark_window_thread();
    // A frame is one textured rectangle, drawn about once a second: under Mesa's software
    // rasteriser the window thread draws it itself, where a worker thread would cost a
    // hand-over and its wake-ups for every frame. A setting of the user's own wins.
    setenv("LP_NUM_THREADS", "0", 0);
    end_process_on_display_faults(program_name());
    glutInitErrorFunc(toolkit_failed);
    glutInit(&toolkit_argc, toolkit_argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE);
    glutInitWindowSize(kStartWidth, kStartHeight);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    program_window = glutCreateWindow(title_for_creation().c_str());
    program_window_id = glXGetCurrentDrawable();
    prepare_picture_limit();
    client_width = kStartWidth;
    client_height = kStartHeight;
    start_window_waker(program_window_id);
    on_frame_finished(wake_window);
    mark_window_created(program_window_id);
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutCloseFunc(on_close);
    glutKeyboardFunc(on_character);
    glutSpecialFunc(on_special);
    on_alt_enter(switch_full_screen_view);
    // After the callbacks: a box about these runs the event loop for the window too.
    watch_pause_keys(program_window_id, box_open);
    load_gl_entry_points();
    // Returns once the window is closed; the stop sequence then ends the process.
    glutMainLoop();
}

}  // namespace platform
