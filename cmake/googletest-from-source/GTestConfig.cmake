# Found by find_package(GTest) in the Windows cross build, which compiles
# GoogleTest from Debian's sources itself (cmake/wine-tests.cmake): its
# targets GTest::gtest and GTest::gtest_main already exist.
set(GTest_FOUND TRUE)
