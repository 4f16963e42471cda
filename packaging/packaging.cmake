# What a player's system needs beyond the game itself: the software-centre
# listing, the manual page and, for `make package`, the Debian package built
# by CPack from the same install rules.

# CHANGELOG.md describes every release once; the listing's releases, the
# Debian changelog and the release notes are all made from it.
find_program(NUUKAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(NUUKAN_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(NUUKAN_CHANGELOG_TOOL ${CMAKE_CURRENT_LIST_DIR}/changelog.py)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${NUUKAN_CHANGELOG} ${NUUKAN_CHANGELOG_TOOL})
function(read_changelog variable)
  execute_process(COMMAND ${NUUKAN_PYTHON} ${NUUKAN_CHANGELOG_TOOL} ${NUUKAN_CHANGELOG} ${ARGN}
    OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()
read_changelog(NUUKAN_RELEASE_DATE date)
string(STRIP "${NUUKAN_RELEASE_DATE}" NUUKAN_RELEASE_DATE)  # of the newest release
read_changelog(NUUKAN_APPSTREAM_RELEASES appstream)
# No public home yet: the listing's id and its screenshots' address are
# placeholders under example.org until there is one.
set(NUUKAN_APPSTREAM_ID org.example.nuukan_game CACHE STRING "The software-centre listing's id")
set(NUUKAN_SCREENSHOTS_URL https://example.org/nuukan-game/screenshots CACHE STRING
  "Where the software centre finds docs/screenshots/")
set(NUUKAN_MAINTAINER "nuukan-game maintainers <maintainers@users.noreply.c-seed-c250ae6c.example>"
  CACHE STRING "The package's maintainer")
# No licence has been chosen for the game yet, so none is claimed.
set(NUUKAN_LICENSE LicenseRef-proprietary)
set(NUUKAN_DESKTOP_ID nuukan-game.desktop)
include(GNUInstallDirs)

set(NUUKAN_METAINFO ${PROJECT_BINARY_DIR}/${NUUKAN_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/nuukan-game.metainfo.xml.in ${NUUKAN_METAINFO} @ONLY)
install(FILES ${NUUKAN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog are stored compressed, without a time stamp
# so that the same sources give the same package.
function(install_gzipped source destination)
  execute_process(COMMAND gzip -9 -n -c ${source}
    OUTPUT_FILE ${source}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not compress ${source}")
  endif()
  install(FILES ${source}.gz DESTINATION ${destination})
endfunction()

option(NUUKAN_DEBIAN_PACKAGE "Install the Debian package's copyright file and changelog, and set up CPack" OFF)
# Only the package knows its prefix when it is configured.
if(NUUKAN_DEBIAN_PACKAGE)
  set(NUUKAN_MAN_DATA_FOLDER ${CMAKE_INSTALL_PREFIX}/${NUUKAN_DATA_FOLDER})
else()
  set(NUUKAN_MAN_DATA_FOLDER <prefix>/${NUUKAN_DATA_FOLDER})
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/nuukan_game.6.in ${PROJECT_BINARY_DIR}/man/nuukan_game.6 @ONLY)
install_gzipped(${PROJECT_BINARY_DIR}/man/nuukan_game.6 ${CMAKE_INSTALL_MANDIR}/man6)

if(NOT NUUKAN_DEBIAN_PACKAGE)
  return()
endif()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
execute_process(COMMAND ${NUUKAN_PYTHON} ${NUUKAN_CHANGELOG_TOOL} ${NUUKAN_CHANGELOG}
    debian nuukan-game "${NUUKAN_MAINTAINER}"
  OUTPUT_FILE ${PROJECT_BINARY_DIR}/doc/changelog COMMAND_ERROR_IS_FATAL ANY)
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/nuukan-game)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_folder})
install_gzipped(${PROJECT_BINARY_DIR}/doc/changelog ${doc_folder})

execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuukan-game)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The menu entry's Exec is written at install time from the prefix: with
# DESTDIR the prefix is the one on the player's system, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the word ヌーカン hidden in a grid of katakana")
set(CPACK_PACKAGE_DESCRIPTION
"A one-player word-search game for the desktop. A 12 × 12 grid of katakana
hides the word ヌーカン (written left to right, or top to bottom) among
look-alike letters, the decoy ソ included. Click every letter of every copy
you find: each copy whose four letters are all clicked scores one point. A
round lasts one minute, and the best score is kept across runs.")
set(CPACK_DEBIAN_PACKAGE_NAME nuukan-game)
set(CPACK_DEBIAN_FILE_NAME ${CPACK_DEBIAN_PACKAGE_NAME}_${PROJECT_VERSION}_${architecture}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NUUKAN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The grid, the score and every screen's texts are drawn in Noto Sans CJK JP:
# without a Japanese font they are empty boxes and the game cannot be played.
# The other looks of the font button only differ without their fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
# qt6-wayland: on a Wayland desktop the game gets a window of its own
# rather than one through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-mincho, fonts-ipafont-gothic, fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# Where the package tests find what they check.
set(NUUKAN_DEB ${PROJECT_BINARY_DIR}/${CPACK_DEBIAN_FILE_NAME})
file(WRITE ${PROJECT_BINARY_DIR}/deb-file-name ${CPACK_DEBIAN_FILE_NAME})
option(NUUKAN_PACKAGE_TESTS "Test the Debian package (ctest --preset package)" OFF)
if(NUUKAN_PACKAGE_TESTS)
  enable_testing()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/package ${PROJECT_BINARY_DIR}/tests/package)
endif()
