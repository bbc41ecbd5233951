orv_add_test(views_set_view_test ${CMAKE_CURRENT_LIST_DIR}/set_view_test.cpp)
