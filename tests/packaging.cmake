# What a desktop installs: the icon files, the desktop entry and metainfo, the installed tree,
# the manual pages and the completion.
add_executable(icon_tests qt_test_main.cpp icon_files_test.cpp)
target_link_libraries(icon_tests PRIVATE tarvex_shell GTest::gtest)
target_compile_definitions(icon_tests PRIVATE TARVEX_ICON_DIR="${TARVEX_ICON_DIR}")
add_dependencies(icon_tests tarvex_icons)
gtest_discover_tests(icon_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                     DISCOVERY_TIMEOUT 30)

add_test(NAME desktop_entry_valid
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/validate_metadata.sh desktop ${TARVEX_DESKTOP_FILE})
add_test(NAME metainfo_valid
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/validate_metadata.sh metainfo ${TARVEX_METAINFO_FILE})
set_tests_properties(desktop_entry_valid metainfo_valid PROPERTIES SKIP_RETURN_CODE 77)

add_test(NAME install_tree
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install_tree_test.sh ${CMAKE_BINARY_DIR}
                 ${TARVEX_ICON_SIZES})

# The manual pages and the completion, as they are made in the build.
add_test(NAME manual_pages
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/check_manuals.py
                 ${TARVEX_MANUAL_DIR} $<TARGET_FILE:tarvex> $<TARGET_FILE:tarvex-cli>)
add_test(NAME cli_completion
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/completion_test.sh ${TARVEX_COMPLETION_FILE}
                 $<TARGET_FILE:tarvex-cli>)

# The Debian packages take their version from the newest entry of debian/changelog, the programs
# theirs from PROJECT_VERSION: the two must be the same.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
add_test(NAME debian_changelog_version
         COMMAND sh -c "version=$(\"$1\" -l \"$2\" -S Version) || exit 1; [ \"$version\" = \"$3\" ] || { echo \"debian/changelog names $version, the build $3\"; exit 1; }"
                 sh ${DPKG_PARSECHANGELOG} ${CMAKE_SOURCE_DIR}/debian/changelog ${PROJECT_VERSION})
