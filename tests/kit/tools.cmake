orv_add_test(kit_tools_test ${CMAKE_CURRENT_LIST_DIR}/tools_test.cpp)
