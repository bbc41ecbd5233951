orv_add_test(projection_view_test ${CMAKE_CURRENT_LIST_DIR}/projection_view_test.cpp)
