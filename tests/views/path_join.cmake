orv_add_test(views_path_join_test ${CMAKE_CURRENT_LIST_DIR}/path_join_test.cpp)
