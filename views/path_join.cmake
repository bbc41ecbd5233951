target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/path_join.cpp)
