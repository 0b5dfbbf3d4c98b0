# add_rendered_art(TARGET PREFIX SVG WIDTH HEIGHT [SVG WIDTH HEIGHT ...])
# Renders each SVG picture at the given pixel size during the build and puts the
# PNGs into TARGET's resources as PREFIX/<name>_<W>x<H>.png.
function(add_rendered_art target prefix)
  set(args ${ARGN})
  set(pngs)
  while(args)
    list(POP_FRONT args svg width height)
    get_filename_component(stem ${svg} NAME_WE)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/rendered/${stem}_${width}x${height}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/rendered
      COMMAND render_svg ${CMAKE_CURRENT_SOURCE_DIR}/${svg} ${png} ${width} ${height}
      DEPENDS render_svg ${CMAKE_CURRENT_SOURCE_DIR}/${svg}
      COMMENT "Rendering ${svg} at ${width}x${height}")
    list(APPEND pngs ${png})
  endwhile()
  qt_add_resources(${target} ${target}_rendered_art PREFIX ${prefix} BASE ${CMAKE_CURRENT_BINARY_DIR}/rendered
    FILES ${pngs})
endfunction()
