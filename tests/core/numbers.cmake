orv_add_test(number_helpers_test ${CMAKE_CURRENT_LIST_DIR}/number_helpers_test.cpp)
