/*
 * Turns the arguments of freeglut's keyboard and special-key callbacks into KeyStroke values.
 * Shift, Ctrl and Alt come from glutGetModifiers, which freeglut answers only inside those
 * callbacks. Special keys map to PC extended codes. Character 127 becomes the extended Delete, so
 * it is looked up like the Delete special key.
 */
#include "platform/keyboard/x11/glut_keys.h"

#include <GL/freeglut.h>

namespace platform {

namespace {

constexpr unsigned char kDelete = 127;

KeyStroke with_modifiers(KeyKind kind, int code) {
    int modifiers = glutGetModifiers();
    KeyStroke key;
    key.kind = kind;
    // The cast keeps every value passed here: characters 0..255 and extended codes up to 134.
    key.code = static_cast<uint8_t>(code);
    key.shift = modifiers & GLUT_ACTIVE_SHIFT;
    key.ctrl = modifiers & GLUT_ACTIVE_CTRL;
    key.alt = modifiers & GLUT_ACTIVE_ALT;
    return key;
}

}  // namespace

// freeglut's special-key codes as PC extended codes.
std::optional<KeyStroke> glut_special_key(int glut_key) {
    // F1..F10 run in one unbroken range in freeglut and in the PC codes. For example, F3 gives 59
    // + 2 = 61.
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
        // Num Lock and the modifiers alone are read with the Pause key: taken here too, they
        // would count twice.
        default: return std::nullopt;
    }
}

KeyStroke glut_character_key(unsigned char character) {
    // freeglut reports the Delete key to the character callback as 127. Passed on as a character,
    // it would be buffered as code 127 instead of the extended Delete entry.
    if (character == kDelete) return with_modifiers(KeyKind::extended, kExtendedDelete);
    return with_modifiers(KeyKind::character, character);
}

}  // namespace platform
