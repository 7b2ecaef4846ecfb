#pragma once
// freeglut's key callbacks' arguments as key strokes, with the modifiers held.
#include "platform/keyboard/key_event.h"

namespace platform {

// Window thread, inside freeglut's keyboard and special-key callbacks.
KeyStroke glut_character_key(unsigned char character);
// A key that is no key of its own (a modifier, Num Lock) comes back as a modifier.
KeyStroke glut_special_key(int glut_key);

}  // namespace platform
