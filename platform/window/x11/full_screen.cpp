/*
 * Carries a pending view out on the window: entering full screen saves the window's position, and
 * leaving it restores that position and gives the client area the frame's size. A switch between
 * two full-screen views, or between two windowed ones, changes nothing on the window and only
 * marks the request done.
 */
#include "platform/window/x11/full_screen.h"

#include <GL/freeglut.h>

#include "platform/window/window_view.h"

namespace platform {

namespace {

// Where the window stood before entering full screen, used when it leaves.
int window_x = 0;
int window_y = 0;

}  // namespace

void carry_out_view_change(int frame_width, int frame_height) {
    std::optional<View> target = pending_view();
    if (!target) return;
    bool leaving = is_full_screen(current_view());
    if (is_full_screen(*target) && !leaving) {
        window_x = glutGet(GLUT_WINDOW_X);
        window_y = glutGet(GLUT_WINDOW_Y);
        // Without a window manager the full screen lands right only from the origin.
        glutPositionWindow(0, 0);
        glutFullScreen();
    } else if (!is_full_screen(*target) && leaving) {
        glutLeaveFullScreen();
        glutPositionWindow(window_x, window_y);
        glutReshapeWindow(frame_width, frame_height);
        glutPostRedisplay();
    }
    pending_view_carried_out();
}

}  // namespace platform
