orv_add_test(views_subdivision_test ${CMAKE_CURRENT_LIST_DIR}/subdivision_test.cpp)
