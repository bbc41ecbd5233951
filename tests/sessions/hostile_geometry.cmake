# orvane-host with documents no page could hold.
orv_add_test(sessions_hostile_geometry_test ${CMAKE_CURRENT_LIST_DIR}/hostile_geometry_test.cpp)
add_dependencies(sessions_hostile_geometry_test orvane-host orvane)
target_compile_definitions(sessions_hostile_geometry_test PRIVATE ORVANE_HOST="$<TARGET_FILE:orvane-host>")
