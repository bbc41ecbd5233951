orv_add_test(views_deep_art_test ${CMAKE_CURRENT_LIST_DIR}/deep_art_test.cpp)
