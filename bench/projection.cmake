orv_add_bench(projection_bench ${CMAKE_CURRENT_LIST_DIR}/projection_bench.cpp)
