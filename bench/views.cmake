orv_add_bench(views_bench ${CMAKE_CURRENT_LIST_DIR}/views_bench.cpp)
