orv_add_bench(bench_host_documents ${CMAKE_CURRENT_LIST_DIR}/host_documents_bench.cpp)
