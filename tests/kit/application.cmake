orv_add_test(kit_application_test ${CMAKE_CURRENT_LIST_DIR}/application_test.cpp)
