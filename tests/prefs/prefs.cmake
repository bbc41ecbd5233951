orv_add_test(preference_store_test ${CMAKE_CURRENT_LIST_DIR}/preference_store_test.cpp)
orv_add_test(prefs_file_test ${CMAKE_CURRENT_LIST_DIR}/prefs_file_test.cpp)
orv_add_test(prefs_session_test ${CMAKE_CURRENT_LIST_DIR}/prefs_session_test.cpp)
orv_add_test(kit_date_test ${CMAKE_CURRENT_LIST_DIR}/date_test.cpp)
