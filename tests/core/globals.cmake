orv_add_test(globals_test ${CMAKE_CURRENT_LIST_DIR}/globals_test.cpp)
