orv_add_test(views_art_stamp_test ${CMAKE_CURRENT_LIST_DIR}/art_stamp_test.cpp)
