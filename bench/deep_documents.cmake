orv_add_bench(bench_deep_documents ${CMAKE_CURRENT_LIST_DIR}/deep_documents_bench.cpp)
