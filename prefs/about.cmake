# The about box.
target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/about.cpp)
