# Tests of the Windows build run under wine, in a prefix of the build's own
# (build-windows/wine/prefix), never the user's ~/.wine.

# GoogleTest from Debian's sources (libgtest-dev), compiled for Windows.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(GTest_DIR ${PROJECT_SOURCE_DIR}/cmake/googletest-from-source CACHE PATH "" FORCE)

find_program(WINE wine REQUIRED)
set(NUUKAN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(NUUKAN_WINE_SERVER ${PROJECT_SOURCE_DIR}/tests/windows/wine_server.sh)

# ctest runs every test program, and the test discovery, through this. It
# sets the prefix itself: discovery runs in ctest's environment, not a
# test's. Unit tests need no display.
set(NUUKAN_WINE_RUN ${CMAKE_BINARY_DIR}/wine/run-under-wine.sh)
file(WRITE ${NUUKAN_WINE_RUN} "#!/bin/sh
export WINEPREFIX='${NUUKAN_WINE_PREFIX}'
export WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
unset DISPLAY WAYLAND_DISPLAY
'${NUUKAN_WINE_SERVER}' start || exit 1
'${WINE}' \"$@\" && exit 0
status=$?
echo \"wine: $1 exited with status $status\" >&2
exit $status
")
file(CHMOD ${NUUKAN_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NUUKAN_WINE_RUN})

# One wineserver for the run: started before the first test and stopped,
# with every wine process, after the last.
add_test(NAME wine.start COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${NUUKAN_WINE_PREFIX}
         ${NUUKAN_WINE_SERVER} start)
add_test(NAME wine.stop COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${NUUKAN_WINE_PREFIX}
         ${NUUKAN_WINE_SERVER} stop)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 120 LABELS wine)
# For gtest_discover_tests(... ${nuukan_gtest_options}): discovery under wine
# may have to boot the prefix first, which takes far more than its default 5 s.
set(nuukan_gtest_options DISCOVERY_TIMEOUT 300 PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 120 LABELS wine)
