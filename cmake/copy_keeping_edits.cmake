# cmake -DSOURCE=file -DCOPY=file -DSHIPPED=file -P copy_keeping_edits.cmake
# Puts SOURCE into the run folder as COPY unless COPY was changed there by hand.
# SHIPPED keeps what was last put there: a COPY that differs from it (or that was
# there before any was put) is somebody's edit, and a new build must not replace it.
set(edited FALSE)
if(EXISTS "${COPY}")
  file(SHA256 "${COPY}" now)
  file(SHA256 "${SOURCE}" wanted)
  if(EXISTS "${SHIPPED}")
    file(SHA256 "${SHIPPED}" shipped)
  else()
    set(shipped "${wanted}")
  endif()
  if(NOT now STREQUAL shipped AND NOT now STREQUAL wanted)
    set(edited TRUE)
  endif()
endif()
if(edited)
  message(STATUS "Kept ${COPY}: it was changed in the run folder. Delete it to get the new version.")
  # Newer than its source, so that the next build leaves it alone without a word.
  file(TOUCH_NOCREATE "${COPY}")
else()
  configure_file("${SOURCE}" "${COPY}" COPYONLY)
  file(TOUCH_NOCREATE "${COPY}")
endif()
configure_file("${SOURCE}" "${SHIPPED}" COPYONLY)
file(TOUCH_NOCREATE "${SHIPPED}")
