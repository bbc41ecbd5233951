# The product's version, written once into a header from the project version.
string(REGEX REPLACE "([0-9])" ".\\1" ORVANE_DISPLAY_MINOR "${PROJECT_VERSION_MINOR}")
set(ORVANE_DISPLAY_VERSION "${PROJECT_VERSION_MAJOR}${ORVANE_DISPLAY_MINOR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/state/version.h.in ${PROJECT_BINARY_DIR}/generated/core/state/version.h @ONLY)
target_include_directories(orvane_plugin PUBLIC ${PROJECT_BINARY_DIR}/generated)
