orv_add_bench(prefs_bench ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp)
