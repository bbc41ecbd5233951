orv_add_test(views_owned_lists_test ${CMAKE_CURRENT_LIST_DIR}/owned_lists_test.cpp)
