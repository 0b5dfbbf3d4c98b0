# render_picture(SVG OUTPUT WIDTH HEIGHT): renders the SVG picture at the given pixel
# size during the build; OUTPUT's extension picks the format (.png, or .pixels for
# surface::readyPicture).
function(render_picture svg output width height)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND render_svg ${svg} ${output} ${width} ${height}
    DEPENDS render_svg ${svg}
    COMMENT "Rendering ${svg} at ${width}x${height}")
endfunction()

# add_program_resources(TARGET PREFIX prefix [FILES file...] [RENDERED svg width height ...])
# Puts files of the current source folder into TARGET's resources, each named
# :PREFIX/<its path in that folder>. Each RENDERED picture is rendered at its pixel
# size and named after its SVG with the size: art/boy.svg at 63 x 84 becomes
# :PREFIX/art/boy_63x84.pixels (read it with surface::readyPicture).
function(add_program_resources target)
  cmake_parse_arguments(ARG "" "PREFIX" "FILES;RENDERED" ${ARGN})
  if(ARG_FILES)
    qt_add_resources(${target} ${target}_files PREFIX ${ARG_PREFIX} FILES ${ARG_FILES})
  endif()
  set(rendered ${CMAKE_CURRENT_BINARY_DIR}/rendered)
  set(pictures)
  set(args ${ARG_RENDERED})
  while(args)
    list(POP_FRONT args svg width height)
    get_filename_component(folder ${svg} DIRECTORY)
    get_filename_component(stem ${svg} NAME_WE)
    set(picture ${rendered}/${folder}/${stem}_${width}x${height}.pixels)
    render_picture(${CMAKE_CURRENT_SOURCE_DIR}/${svg} ${picture} ${width} ${height})
    list(APPEND pictures ${picture})
  endwhile()
  if(pictures)
    # Kept uncompressed: the start-up reads them, and unpacking them would load the
    # decompressor and its buffers (some 0.3 MiB) for some 150 KiB of pixels.
    qt_add_resources(${target} ${target}_rendered PREFIX ${ARG_PREFIX} BASE ${rendered} OPTIONS --no-compress
      FILES ${pictures})
  endif()
endfunction()
