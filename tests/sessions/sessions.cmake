# Whole sessions through orvane-host, the program and the plug-in module.
orv_add_test(sessions_test ${CMAKE_CURRENT_LIST_DIR}/orvane_host_test.cpp)
add_dependencies(sessions_test orvane-host orvane)
target_compile_definitions(sessions_test PRIVATE ORVANE_HOST="$<TARGET_FILE:orvane-host>"
  ORVANE_SOURCE="${PROJECT_SOURCE_DIR}")
orv_add_test(hostile_host_test ${CMAKE_CURRENT_LIST_DIR}/hostile_host_test.cpp)
add_dependencies(hostile_host_test orvane-host orvane)
target_compile_definitions(hostile_host_test PRIVATE ORVANE_HOST="$<TARGET_FILE:orvane-host>"
  ORVANE_SOURCE="${PROJECT_SOURCE_DIR}")
