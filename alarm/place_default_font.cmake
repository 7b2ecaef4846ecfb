# Puts the default font under the alarm clock's font name, unless a font of that name
# is already there (the user's own choice wins). A copy of the fallback font, placed
# while the default one was missing, is no choice of the user's and gives way to it.
if(EXISTS "${DESTINATION}" AND DEFINED FALLBACK AND NOT SOURCE STREQUAL FALLBACK)
  file(SHA256 "${DESTINATION}" placed)
  file(SHA256 "${FALLBACK}" fallback)
  if(placed STREQUAL fallback)
    file(REMOVE "${DESTINATION}")
  endif()
endif()
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
