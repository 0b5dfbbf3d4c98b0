# Included by the desk's CMakeLists.txt. The library of level pictures (the folder
# library/ holds nothing else) with its index, and the index of the game's
# shipped levels, in DATADIR/classdesk/library. The build tree holds them, and the
# game's shipped levels, where the install puts them relative to the programs, so
# that the desk finds them from either.
file(GLOB pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/library/*.txt)
set(indexes ${CMAKE_CURRENT_LIST_DIR}/library/library.tsv ${CMAKE_CURRENT_LIST_DIR}/library/game-levels.tsv)
install(FILES ${pictures} ${indexes} DESTINATION ${CMAKE_INSTALL_DATADIR}/classdesk/library)

file(GLOB game_levels CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/pointquest/levels/*.txt)
set(library_copy ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/classdesk/library)
set(levels_copy ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/pointquest)
set(copies)
foreach(source ${pictures} ${indexes})
  get_filename_component(name ${source} NAME)
  list(APPEND copies ${library_copy}/${name})
  add_custom_command(OUTPUT ${library_copy}/${name} DEPENDS ${source}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${library_copy}/${name})
endforeach()
foreach(source ${game_levels})
  get_filename_component(name ${source} NAME)
  list(APPEND copies ${levels_copy}/${name})
  add_custom_command(OUTPUT ${levels_copy}/${name} DEPENDS ${source}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${levels_copy}/${name})
endforeach()
add_custom_target(classdesk_library DEPENDS ${copies})
add_dependencies(classdesk classdesk_library)

# The library page finds both beside the program.
file(RELATIVE_PATH LIBRARY_FROM_PROGRAMS
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/classdesk/library)
file(RELATIVE_PATH GAME_DATA_FROM_PROGRAMS
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/pointquest)
target_compile_definitions(classdesk_windows PRIVATE LIBRARY_FROM_PROGRAMS="${LIBRARY_FROM_PROGRAMS}"
  GAME_DATA_FROM_PROGRAMS="${GAME_DATA_FROM_PROGRAMS}")

if(BUILD_TESTING)
  # Every picture of the library plays as it was meant.
  add_test(NAME coordcheck_library_files COMMAND coordcheck --level ${pictures})
endif()
