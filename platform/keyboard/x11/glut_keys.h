#pragma once
// freeglut's key callbacks' arguments as key strokes, with the modifiers held.
#include <optional>

#include "platform/keyboard/key_event.h"

namespace platform {

// Window thread, inside freeglut's keyboard and special-key callbacks.
KeyStroke glut_character_key(unsigned char character);
// Nothing for Num Lock and the modifiers alone: they are read with the Pause key.
std::optional<KeyStroke> glut_special_key(int glut_key);

}  // namespace platform
