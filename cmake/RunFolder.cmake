# add_run_folder(PROGRAM [INTO SUBFOLDER] FILES file...)
# The programs find their data files by relative names, so each runs in a folder of
# the build tree (PROGRAM's own folder/run) that holds copies of them. A copy is made
# again when its source changes, unless it was edited in the run folder: a
# teacher's change to a level there survives the next build. The same files are
# installed into DATADIR/PROGRAM (and its SUBFOLDER), which the launcher copies into
# the folder an installed program runs in.
function(add_run_folder program)
  cmake_parse_arguments(ARG "" "INTO" "FILES" ${ARGN})
  get_target_property(binary_dir ${program} BINARY_DIR)
  set(run ${binary_dir}/run)
  set(shipped ${binary_dir}/shipped)
  set(installed ${CMAKE_INSTALL_DATADIR}/${program})
  if(ARG_INTO)
    set(run ${run}/${ARG_INTO})
    set(shipped ${shipped}/${ARG_INTO})
    set(installed ${installed}/${ARG_INTO})
  endif()
  install(FILES ${ARG_FILES} DESTINATION ${installed})
  set(outputs)
  foreach(source ${ARG_FILES})
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${run}/${name} ${shipped}/${name}
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DCOPY=${run}/${name} -DSHIPPED=${shipped}/${name}
              -P ${PROJECT_SOURCE_DIR}/cmake/copy_keeping_edits.cmake
      DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/copy_keeping_edits.cmake
      COMMENT "Copying ${name} into the run folder of ${program}")
    list(APPEND outputs ${run}/${name})
  endforeach()
  string(MAKE_C_IDENTIFIER "${program}_run_${ARG_INTO}" data_target)
  add_custom_target(${data_target} DEPENDS ${outputs})
  add_dependencies(${program} ${data_target})
endfunction()
