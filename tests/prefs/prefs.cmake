orv_add_test(preference_store_test ${CMAKE_CURRENT_LIST_DIR}/preference_store_test.cpp)
