# Installing the program for a desktop, and the Debian package made of that installation.
include(GNUInstallDirs)

set(TARVEX_DESKTOP_FILE ${CMAKE_SOURCE_DIR}/resources/tarvex.desktop)
set(TARVEX_METAINFO_FILE ${CMAKE_SOURCE_DIR}/resources/org.tarvex.analyzer.metainfo.xml)

# --- the icon, painted at every size of the hicolor theme ------------------------------------------
# Each size is painted afresh rather than scaled from one picture, so the small ones stay sharp.
set(TARVEX_ICON_SIZES 16 32 48 64 128 256)
set(TARVEX_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE tarvex_shell)
set(icon_files)
foreach(size ${TARVEX_ICON_SIZES})
  list(APPEND icon_files ${TARVEX_ICON_DIR}/${size}x${size}/apps/tarvex.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:make_icons> ${TARVEX_ICON_DIR} ${TARVEX_ICON_SIZES}
  DEPENDS make_icons
  COMMENT "Painting the icon for the hicolor theme")
add_custom_target(tarvex_icons ALL DEPENDS ${icon_files})

# --- what is installed -----------------------------------------------------------------------------
install(TARGETS tarvex tarvex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TARVEX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVEX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TARVEX_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# --- the Debian package: cpack in the build folder writes tarvex_VERSION_ARCH.deb there ----------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGE_CONTACT "Tarvex analyser team <tarvex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyser for the Tarvex card lottery")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop analyser for the Tarvex lottery of Corvelland, five different cards
from a 52-card deck at every draw, with the full record of past draws built in:
card frequencies, regression, conjunctions, overdue cards, patterns, gaps,
archive charts, entry of new draws and random cards. The companion tarvex-cli
prints the record and its figures as CSV.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries themselves; Qt's X11 platform plugin ships in libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
