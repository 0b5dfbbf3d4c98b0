# The project's web site, where software centres find the screenshots; the
# AppStream ids are its name reversed. Set it to the real site before publishing.
set(COORDPLANE_SITE "https://coordplane.example" CACHE STRING "The project's web site")
string(REGEX REPLACE "^[a-z]+://([^/]+).*$" "\\1" site_host "${COORDPLANE_SITE}")
string(REPLACE "." ";" site_host_parts "${site_host}")
list(REVERSE site_host_parts)
list(JOIN site_host_parts "." COORDPLANE_APPSTREAM_PREFIX)

# Where the menu entries' start script and its message box go (launcher/).
set(COORDPLANE_LAUNCHER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/coordplane)

# install_teaching_program(PROGRAM [OWN_FOLDERS]
#   NAME "Russian name" COMMENT "Russian comment" ICON icon.svg METAINFO file.metainfo.xml.in
#   CATEGORIES Education ... [KEYWORDS word ...])
# Installs the program, its icon (SVG and the theme's fixed PNG sizes), its
# AppStream metainfo, and a desktop entry that starts it through
# the launcher's start script (launcher/), which picks the folder it runs in (the programs find
# their files by relative names; add_run_folder installs those files). A program
# that finds its folders itself (OWN_FOLDERS: the teachers' desk) is started
# directly. KEYWORDS are searched for in the menu beside the common ones. The entry is
# written at install time, so that it names the prefix given to
# `cmake --install --prefix` or the package's /usr. Menus that sort entries into a
# fixed set of sections (openbox's, for one) know no Education section, so each
# entry names a second main category such menus show.
function(install_teaching_program program)
  cmake_parse_arguments(ARG "OWN_FOLDERS" "NAME;COMMENT;ICON;METAINFO" "CATEGORIES;KEYWORDS" ${ARGN})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  install(FILES ${ARG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${program}.svg)
  set(pngs)
  foreach(size 48 64 128)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${program}.png)
    render_picture(${ARG_ICON} ${png} ${size} ${size})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(${program}_icons ALL DEPENDS ${pngs})
  add_dependencies(${program} ${program}_icons)

  set(APPSTREAM_ID ${COORDPLANE_APPSTREAM_PREFIX}.${program})
  configure_file(${ARG_METAINFO} ${CMAKE_CURRENT_BINARY_DIR}/${APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  list(JOIN ARG_CATEGORIES ";" categories)
  set(keywords координаты "координатная плоскость" точки математика ${ARG_KEYWORDS})
  list(JOIN keywords ";" keywords)
  if(ARG_OWN_FOLDERS)
    set(command @PREFIX@/${CMAKE_INSTALL_BINDIR}/${program})
  else()
    set(command "@PREFIX@/${COORDPLANE_LAUNCHER_DIR}/start ${program}")
  endif()
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop.in)
  file(WRITE ${entry} "[Desktop Entry]
Type=Application
Name=${ARG_NAME}
Name[ru]=${ARG_NAME}
Comment=${ARG_COMMENT}
Comment[ru]=${ARG_COMMENT}
Exec=${command}
Icon=${program}
StartupWMClass=${program}
Terminal=false
Categories=${categories};
Keywords=${keywords};
")
  install(CODE "
    set(PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${entry}\" \"${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
endfunction()
