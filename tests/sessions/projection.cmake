# The projection example through orvane-host and the plug-in module.
orv_add_test(sessions_projection_test ${CMAKE_CURRENT_LIST_DIR}/projection_session_test.cpp)
add_dependencies(sessions_projection_test orvane-host orvane)
target_compile_definitions(sessions_projection_test PRIVATE ORVANE_HOST="$<TARGET_FILE:orvane-host>"
  ORVANE_SOURCE="${PROJECT_SOURCE_DIR}")
