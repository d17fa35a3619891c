# Install rules and the Debian package. `cmake --install build --prefix P` lays out
#   P/games/peloton                              the binary (PELOTON_INSTALL_BINDIR)
#   P/share/peloton/content/                     the content, found from the binary's place
#   P/share/applications/<id>.desktop            the desktop entry
#   P/share/metainfo/<id>.metainfo.xml           the AppStream metadata
#   P/share/icons/hicolor/<size>/apps/peloton.png
#   P/share/man/man6/peloton.6.gz                the manual page, made from --help
#   P/share/doc/peloton/copyright, changelog.gz
# and `cpack -G DEB` in the build folder packs the same under /usr.

include(GNUInstallDirs)
# Debian's games live in games/; the binary looks for ../share/peloton/content from there, so
# the folder must be one level under the prefix (games or bin).
set(PELOTON_INSTALL_BINDIR games CACHE STRING "Where the binary goes under the prefix: games or bin")
set(PELOTON_APP_ID io.github.peloton_game.Peloton)
set(PELOTON_RELEASE_DATE 2026-12-31)

install(TARGETS peloton RUNTIME DESTINATION ${PELOTON_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION share/peloton/content)
install(FILES packaging/${PELOTON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${PELOTON_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${PELOTON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PELOTON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES packaging/icons/peloton-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME peloton.png)
endforeach()

# The manual page and the changelog, compressed as Debian wants them (-n: no time stamp, so
# the same build gives the same bytes).
find_program(GZIP gzip REQUIRED)
set(man ${CMAKE_BINARY_DIR}/packaging/peloton.6)
add_custom_command(
  OUTPUT ${man}.gz
  COMMAND ${CMAKE_COMMAND} -DPELOTON=$<TARGET_FILE:peloton> -DOUT=${man}
          -DDATE=${PELOTON_RELEASE_DATE} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND ${GZIP} -9nf ${man}
  DEPENDS peloton ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from peloton --help")
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${changelog}
  COMMAND ${GZIP} -9nf ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(peloton_docs ALL DEPENDS ${man}.gz ${changelog}.gz)
install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/peloton)

set(CPACK_PACKAGE_NAME peloton)
set(CPACK_PACKAGE_VENDOR "The Peloton developers")
set(CPACK_PACKAGE_CONTACT "The Peloton developers <peloton@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade racer: steer a peloton of cars to the finish")
set(CPACK_PACKAGE_INSTALL_DIRECTORY peloton)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack writes the summary as the first line of the control file's description itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A 3D arcade racing game. Drag sideways to steer a whole group
of physically simulated cars along the track; every car follows the shared
heading with a delay that grows with its place from the front, so the group
bends like a snake. Gates multiply the cars that pass them, obstacles and falls
destroy them, and the first car at the finish wins the level.")
# The libraries come from what the binary links (dpkg-shlibdeps); a GL driver is opened at run
# time through epoxy, and the UI's font is read from the DejaVu package's folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The desktop entry and the metadata pass their validators (installed by scripts/setup --test).
if(PELOTON_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME Packaging.desktop_entry_validates
             COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/${PELOTON_APP_ID}.desktop)
    set_tests_properties(Packaging.desktop_entry_validates PROPERTIES FAIL_REGULAR_EXPRESSION ".")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME Packaging.metainfo_validates
             COMMAND ${APPSTREAMCLI} validate --no-net
                     ${CMAKE_BINARY_DIR}/packaging/${PELOTON_APP_ID}.metainfo.xml)
  endif()
endif()
