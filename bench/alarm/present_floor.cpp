// The least a window of the clock's kind can cost at rest: a freeglut window of the
// clock's size and display mode that does nothing but show a new picture once a second
// (the whole window cleared to another colour, then the buffers swapped). With
// --no-multisample the display mode lacks multisampling, to show what that part costs.
// Usage: present_floor [--no-multisample] WIDTH HEIGHT
// Prints "window ID" once the first picture is shown, then runs until it is killed.
#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int pictures = 0;

void show_next_picture() {
    // Mesa's software renderer draws on this thread, as in the clock.
    float shade = (pictures++ % 2) ? 0.5f : 0.25f;
    glClearColor(0, 0, shade, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    if (pictures == 1) {
        std::printf("window %lu\n", static_cast<unsigned long>(glXGetCurrentDrawable()));
        std::fflush(stdout);
    }
}

void every_second(int) {
    glutPostRedisplay();
    glutTimerFunc(1000, every_second, 0);
}

}  // namespace

int main(int argc, char** argv) {
    bool multisample = !(argc > 1 && std::strcmp(argv[1], "--no-multisample") == 0);
    int first_size = multisample ? 1 : 2;
    if (argc != first_size + 2) {
        std::fprintf(stderr, "usage: %s [--no-multisample] WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    setenv("LP_NUM_THREADS", "0", 0);
    int toolkit_argc = 1;
    glutInit(&toolkit_argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | (multisample ? GLUT_MULTISAMPLE : 0));
    glutInitWindowSize(std::atoi(argv[first_size]), std::atoi(argv[first_size + 1]));
    glutCreateWindow("present_floor");
    glutDisplayFunc(show_next_picture);
    glutTimerFunc(1000, every_second, 0);
    glutMainLoop();
}
