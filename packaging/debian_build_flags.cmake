# The Debian package is compiled and linked with the flags Debian builds its
# own packages with, hardening included, as dpkg-buildflags gives them.
# Their -ffile-prefix-map names this folder; the build's own maps already
# make the paths it records the same in any folder.
function(nuukan_debian_flags variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            dpkg-buildflags --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "-ffile-prefix-map=[^ ]*" "" flags "${flags}")
  string(REGEX REPLACE " +" " " flags "${flags}")
  string(STRIP "${flags}" flags)
  set(${variable} "${flags}" PARENT_SCOPE)
endfunction()

nuukan_debian_flags(CXXFLAGS)
nuukan_debian_flags(CPPFLAGS)
nuukan_debian_flags(LDFLAGS)
set(CMAKE_CXX_FLAGS "${CPPFLAGS} ${CXXFLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${LDFLAGS}")
