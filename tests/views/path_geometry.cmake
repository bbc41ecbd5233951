orv_add_test(views_path_geometry_test ${CMAKE_CURRENT_LIST_DIR}/path_geometry_test.cpp)
