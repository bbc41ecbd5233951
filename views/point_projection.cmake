target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/point_projection.cpp)
