# install_teaching_program(PROGRAM
#   NAME "Russian name" COMMENT "Russian comment" ICON icon.svg
#   DATA file... [DATA_DIRS folder...])
# Installs the program, its data files into share/PROGRAM, its icon, and a desktop
# entry that starts it in that data folder: the programs find their files by
# relative names. The entry is written at install time, so that it names the
# prefix given to `cmake --install --prefix`.
function(install_teaching_program program)
  cmake_parse_arguments(ARG "" "NAME;COMMENT;ICON" "DATA;DATA_DIRS" ${ARGN})
  install(TARGETS ${program} RUNTIME DESTINATION bin)
  install(FILES ${ARG_DATA} DESTINATION share/${program})
  if(ARG_DATA_DIRS)
    install(DIRECTORY ${ARG_DATA_DIRS} DESTINATION share/${program})
  endif()
  install(FILES ${ARG_ICON} DESTINATION share/icons/hicolor/scalable/apps RENAME ${program}.svg)
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop.in)
  file(WRITE ${entry} "[Desktop Entry]
Type=Application
Name=${ARG_NAME}
Name[ru]=${ARG_NAME}
Comment=${ARG_COMMENT}
Comment[ru]=${ARG_COMMENT}
Exec=@PREFIX@/bin/${program}
Path=@PREFIX@/share/${program}
Icon=${program}
Terminal=false
Categories=Education;Math;
")
  install(CODE "
    set(PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${entry}\" \"${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")")
endfunction()
