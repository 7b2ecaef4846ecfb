# Puts the default font under the alarm clock's font name, unless a font of that name
# is already there (the user's own choice wins).
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
