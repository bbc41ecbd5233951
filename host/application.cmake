# Sources of this part of the host are listed here.
include(${CMAKE_CURRENT_LIST_DIR}/user_suite.cmake)  # the user suite: number and length texts
