# Installing the program for a desktop, in two parts: the component "program" is the Debian package
# tarvex, "cli" the package tarvex-cli (debian/rules installs each into its package).
include(GNUInstallDirs)

set(TARVEX_DESKTOP_FILE ${CMAKE_SOURCE_DIR}/resources/tarvex.desktop)

# The release that PROJECT_VERSION names is dated by the newest entry of debian/changelog (the test
# debian_changelog_version checks that the entry names that version): its trailer line gives the
# day for the metainfo and the time for the manual pages, as dpkg-buildpackage takes
# SOURCE_DATE_EPOCH from it.
set(TARVEX_DEBIAN_CHANGELOG ${CMAKE_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARVEX_DEBIAN_CHANGELOG})
file(STRINGS ${TARVEX_DEBIAN_CHANGELOG} trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" TARVEX_RELEASE_STAMP "${trailer}")
execute_process(COMMAND date -u -d "${TARVEX_RELEASE_STAMP}" +%F
                OUTPUT_VARIABLE TARVEX_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "${TARVEX_RELEASE_STAMP}" +%s
                OUTPUT_VARIABLE TARVEX_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(TARVEX_METAINFO_FILE ${CMAKE_BINARY_DIR}/org.tarvex.analyzer.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/resources/org.tarvex.analyzer.metainfo.xml.in
               ${TARVEX_METAINFO_FILE} @ONLY)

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

# --- the manual pages, the completion and the changelog, made from the programs ---------------
# help2man writes each page from the program's own --help and --version, with the text of
# resources/manual/PROGRAM.h2m; tarvex-cli's COMMANDS section and its bash completion are written
# from its command table by cli_reference. None of them can say what the programs do not.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
add_executable(cli_reference tools/cli_reference.cpp)
target_link_libraries(cli_reference PRIVATE tarvex_cli_lib)

set(TARVEX_MANUAL_DIR ${CMAKE_BINARY_DIR}/manual)
set(TARVEX_COMPLETION_FILE ${CMAKE_BINARY_DIR}/completion/tarvex-cli)
add_custom_command(
  OUTPUT ${TARVEX_MANUAL_DIR}/tarvex-cli-commands.h2m
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVEX_MANUAL_DIR}
  COMMAND cli_reference manual ${TARVEX_MANUAL_DIR}/tarvex-cli-commands.h2m
  DEPENDS cli_reference
  COMMENT "Writing the commands of tarvex-cli for its manual page")
add_custom_command(
  OUTPUT ${TARVEX_COMPLETION_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/completion
  COMMAND cli_reference completion ${TARVEX_COMPLETION_FILE}
  DEPENDS cli_reference
  COMMENT "Writing the bash completion of tarvex-cli")

set(manual_pages)
foreach(program tarvex tarvex-cli)
  set(includes)
  set(depends ${program} ${CMAKE_SOURCE_DIR}/resources/manual/${program}.h2m)
  if(program STREQUAL "tarvex-cli")
    # First, so that COMMANDS follows OPTIONS.
    list(APPEND includes --include=${TARVEX_MANUAL_DIR}/tarvex-cli-commands.h2m)
    list(APPEND depends ${TARVEX_MANUAL_DIR}/tarvex-cli-commands.h2m)
    set(name "print the Tarvex record and its figures as CSV")
  else()
    set(name "analyser for the Tarvex card lottery")
  endif()
  list(APPEND includes --include=${CMAKE_SOURCE_DIR}/resources/manual/${program}.h2m)
  set(page ${TARVEX_MANUAL_DIR}/${program}.1)
  # The page is dated by the release, not by the day it was built.
  add_custom_command(
    OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVEX_MANUAL_DIR}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TARVEX_RELEASE_EPOCH}
            QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --section=1 --name=${name} ${includes}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -9nc ${page} > ${page}.gz
    DEPENDS ${depends}
    COMMENT "Writing the manual page ${program}(1)"
    VERBATIM)
  list(APPEND manual_pages ${page} ${page}.gz)
endforeach()

# A native package's changelog is debian/changelog, as changelog.gz.
set(TARVEX_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
add_custom_command(
  OUTPUT ${TARVEX_CHANGELOG}.gz
  COMMAND ${GZIP} -9nc ${TARVEX_DEBIAN_CHANGELOG} > ${TARVEX_CHANGELOG}.gz
  DEPENDS ${TARVEX_DEBIAN_CHANGELOG}
  VERBATIM)
add_custom_target(tarvex_documents ALL
                  DEPENDS ${manual_pages} ${TARVEX_COMPLETION_FILE} ${TARVEX_CHANGELOG}.gz)

# --- what is installed, in two parts --------------------------------------------------------------
# The component "program" is the package tarvex, "cli" the package tarvex-cli: the companion
# installs without the Qt stack.
install(TARGETS tarvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(TARGETS tarvex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
# Stripped as Debian's dh_strip strips a program: the symbols, and the .comment and .note
# sections nobody reads (the build id stays).
foreach(component program cli)
  if(component STREQUAL "program")
    set(program tarvex)
  else()
    set(program tarvex-cli)
  endif()
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
  install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${program} COMPONENT ${component})
  install(FILES ${TARVEX_CHANGELOG}.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${program} COMPONENT ${component})
  install(FILES ${TARVEX_MANUAL_DIR}/${program}.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()
install(FILES ${TARVEX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
install(FILES ${TARVEX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(DIRECTORY ${TARVEX_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT program)
install(FILES ${TARVEX_COMPLETION_FILE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT cli)
