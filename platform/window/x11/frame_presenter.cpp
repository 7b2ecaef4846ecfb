/*
 * Keeps one OpenGL texture with the latest display frame and draws it as a single textured quad.
 * upload_frame allocates the texture again when the frame's size changes; otherwise it sends only
 * the bounding rectangle of the pixels that differ from the copy kept in uploaded. draw_frame then
 * draws that texture at its own size from the top-left, or stretched over the client area. Every
 * call needs the same context current, since the texture, its size and the copy are shared file
 * state.
 */
#include "platform/window/x11/frame_presenter.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Zero until the first upload generates a texture name; width and height stay 0 until then, so
// frame_uploaded is false.
GLuint texture = 0;
int width = 0;
int height = 0;
// The pixels in the texture: a new frame uploads only the rectangle where it differs.
std::vector<uint8_t> uploaded;

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
};

// Bounding box of every differing pixel; it starts empty (left at width, right 0), so right <=
// left means no change. Equal rows are skipped whole, and inside a differing row both while loops
// stop because some pixel differs. Example: in a 4x3 frame where pixels (1,0) and (2,2) changed,
// row 0 gives {1,0,2,1} and row 2 widens it to {1,0,3,3}. It needs uploaded to match the frame's
// size, which upload_frame ensures.
Rect difference(const Frame& frame) {
    Rect found{frame.width, frame.height, 0, 0};
    const size_t row_bytes = static_cast<size_t>(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* now = frame.pixels.data() + y * row_bytes;
        const uint8_t* was = uploaded.data() + y * row_bytes;
        if (std::memcmp(now, was, row_bytes) == 0) continue;
        int left = 0;
        while (std::memcmp(now + left * 4, was + left * 4, 4) == 0) ++left;
        int right = frame.width;
        while (std::memcmp(now + (right - 1) * 4, was + (right - 1) * 4, 4) == 0) --right;
        // Rows are scanned downward, so the last differing row sets the bottom.
        found = {std::min(found.left, left), std::min(found.top, y), std::max(found.right, right), y + 1};
    }
    return found;
}

}  // namespace

void upload_frame(const Frame& frame) {
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new size, the first frame among them, sends the whole frame: the kept copy has another
    // size and cannot be compared.
    if (frame.width != width || frame.height != height) {
        width = frame.width;
        height = frame.height;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
        uploaded = frame.pixels;
        return;
    }
    Rect changed = difference(frame);
    if (changed.right <= changed.left) return;
    // Row length is the whole frame width, so GL steps through the frame's rows while reading only
    // the rectangle that starts at the skipped pixels and rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, changed.left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, changed.top);
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.left, changed.top, changed.right - changed.left,
                    changed.bottom - changed.top, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    // These unpack settings belong to the context, so they go back to their defaults for any later
    // upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    uploaded = frame.pixels;
}

bool frame_uploaded() { return width > 0 && height > 0; }
int uploaded_width() { return width; }
int uploaded_height() { return height; }

void draw_frame(int client_width, int client_height, bool fill, bool smooth) {
    glViewport(0, 0, client_width, client_height);
    // Black only where the frame does not cover the client area.
    if (!frame_uploaded() || !(fill || (width >= client_width && height >= client_height))) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!frame_uploaded()) return;
    // Pixel coordinates from the top-left, so that a 1:1 frame lands on whole pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, client_width, client_height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The filter is set at each draw because smoothing can change without a new upload.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps linear filtering at the borders from sampling the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Replace mode shows the texture's colours unchanged by the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    float right = fill ? client_width : width;
    float bottom = fill ? client_height : height;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(right, 0);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2f(0, bottom);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

}  // namespace platform
