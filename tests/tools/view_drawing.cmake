orv_add_test(tools_view_drawing_test ${CMAKE_CURRENT_LIST_DIR}/view_drawing_test.cpp)
