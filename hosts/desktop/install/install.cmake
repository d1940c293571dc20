# Where a Debian desktop expects a game: the program in bin/, its resources in
# share/orchardpop/, the menu entry in share/applications/ and the icon in the
# hicolor theme. The program finds its resources relative to its own path
# (engine/platform/FileUtils), so an installed copy needs no environment.
set(_install_dir "${CMAKE_CURRENT_LIST_DIR}")

install(TARGETS orchardpop_program RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${ORCHARDPOP_RESOURCES_DIR}/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/orchardpop/resources")
install(FILES "${_install_dir}/orchardpop.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The icons are made by art/generate.py from the apple tile.
foreach(_size 16 22 24 32 48 64 128 256)
  install(FILES "${_install_dir}/icons/orchardpop-${_size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
          RENAME orchardpop.png)
endforeach()
