orv_add_bench(bench_tools ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp)
