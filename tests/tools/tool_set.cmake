orv_add_test(tools_tool_set_test ${CMAKE_CURRENT_LIST_DIR}/tool_set_test.cpp)
