# The version for C++ and for resource scripts: target `version`, header
# "version.h".
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in generated/version.h @ONLY)
add_library(version INTERFACE)
target_include_directories(version INTERFACE ${PROJECT_BINARY_DIR}/generated)
