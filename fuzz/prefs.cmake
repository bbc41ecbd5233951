orv_add_fuzzer(fuzz_prefs_file ${CMAKE_CURRENT_LIST_DIR}/prefs_file_fuzzer.cpp)
