orv_add_fuzzer(fuzz_svg_writer ${CMAKE_CURRENT_LIST_DIR}/svg_writer_fuzzer.cpp)
