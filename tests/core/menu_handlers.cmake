orv_add_test(core_menu_handlers_test ${CMAKE_CURRENT_LIST_DIR}/menu_handlers_test.cpp)
