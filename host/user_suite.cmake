# The host's user suite (number and length texts); included from application.cmake.
target_sources(sim_host PRIVATE ${CMAKE_CURRENT_LIST_DIR}/user_suite.cpp)
