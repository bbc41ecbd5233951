orv_add_fuzzer(fuzz_number_parsers ${CMAKE_CURRENT_LIST_DIR}/number_parsers_fuzzer.cpp)
