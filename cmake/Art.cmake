# add_rendered_art(TARGET PREFIX SVG WIDTH HEIGHT [SVG WIDTH HEIGHT ...])
# Renders each SVG picture at the given pixel size during the build and puts the
# pixels into TARGET's resources as PREFIX/<name>_<W>x<H>.pixels (read them with
# surface::readyPicture).
function(add_rendered_art target prefix)
  set(args ${ARGN})
  set(pictures)
  while(args)
    list(POP_FRONT args svg width height)
    get_filename_component(stem ${svg} NAME_WE)
    set(picture ${CMAKE_CURRENT_BINARY_DIR}/rendered/${stem}_${width}x${height}.pixels)
    add_custom_command(OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/rendered
      COMMAND render_svg ${CMAKE_CURRENT_SOURCE_DIR}/${svg} ${picture} ${width} ${height}
      DEPENDS render_svg ${CMAKE_CURRENT_SOURCE_DIR}/${svg}
      COMMENT "Rendering ${svg} at ${width}x${height}")
    list(APPEND pictures ${picture})
  endwhile()
  qt_add_resources(${target} ${target}_rendered_art PREFIX ${prefix} BASE ${CMAKE_CURRENT_BINARY_DIR}/rendered
    FILES ${pictures})
endfunction()
