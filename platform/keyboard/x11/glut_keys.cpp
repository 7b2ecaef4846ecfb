#include "platform/keyboard/x11/glut_keys.h"

#include <GL/freeglut.h>

#include "platform/dialog/x11/glut_box.h"
#include "platform/keyboard/key_event.h"
#include "platform/keyboard/x11/pause_keys.h"
#include "platform/window/window_view.h"

namespace platform {

namespace {

constexpr unsigned char kDelete = 127;

KeyStroke with_modifiers(KeyKind kind, int code) {
    int modifiers = glutGetModifiers();
    KeyStroke key;
    key.kind = kind;
    key.code = static_cast<uint8_t>(code);
    key.shift = modifiers & GLUT_ACTIVE_SHIFT;
    key.ctrl = modifiers & GLUT_ACTIVE_CTRL;
    key.alt = modifiers & GLUT_ACTIVE_ALT;
    return key;
}

// freeglut's special-key codes as PC extended codes; 0 where the key is no key of its own.
KeyStroke special_key(int glut_key) {
    if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10)
        return with_modifiers(KeyKind::extended, kExtendedF1 + glut_key - GLUT_KEY_F1);
    switch (glut_key) {
        case GLUT_KEY_F11: return with_modifiers(KeyKind::extended, kExtendedF11);
        case GLUT_KEY_F12: return with_modifiers(KeyKind::extended, kExtendedF12);
        case GLUT_KEY_LEFT: return with_modifiers(KeyKind::extended, kExtendedLeft);
        case GLUT_KEY_UP: return with_modifiers(KeyKind::extended, kExtendedUp);
        case GLUT_KEY_RIGHT: return with_modifiers(KeyKind::extended, kExtendedRight);
        case GLUT_KEY_DOWN: return with_modifiers(KeyKind::extended, kExtendedDown);
        case GLUT_KEY_PAGE_UP: return with_modifiers(KeyKind::extended, kExtendedPageUp);
        case GLUT_KEY_PAGE_DOWN: return with_modifiers(KeyKind::extended, kExtendedPageDown);
        case GLUT_KEY_HOME: return with_modifiers(KeyKind::extended, kExtendedHome);
        case GLUT_KEY_END: return with_modifiers(KeyKind::extended, kExtendedEnd);
        case GLUT_KEY_INSERT: return with_modifiers(KeyKind::extended, kExtendedInsert);
        case GLUT_KEY_DELETE: return with_modifiers(KeyKind::extended, kExtendedDelete);
        case GLUT_KEY_BEGIN: return with_modifiers(KeyKind::extended, kExtendedCentre);
        default: return with_modifiers(KeyKind::modifier, 0);  // Num Lock is read with the Pause key
    }
}

void handle(const KeyStroke& key) {
    if (box_open()) return;  // the box is modal
    // A Pause pressed before this key is taken first.
    poll_pause_keys();
    handle_key_event(key);
    if (take_view_change()) glutPostRedisplay();
}

void on_character(unsigned char character, int, int) {
    if (character == kDelete)
        handle(with_modifiers(KeyKind::extended, kExtendedDelete));
    else
        handle(with_modifiers(KeyKind::character, character));
}

void on_special(int glut_key, int, int) { handle(special_key(glut_key)); }

}  // namespace

void install_key_callbacks() {
    glutKeyboardFunc(on_character);
    glutSpecialFunc(on_special);
}

}  // namespace platform
