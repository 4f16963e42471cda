# GoogleTest is built from Debian's sources by the same compiler as the
# core (see tests/web/CMakeLists.txt); its targets already exist.
set(GTest_FOUND TRUE)
