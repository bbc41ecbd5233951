target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/state/globals.cpp)
