# Registration of the five tools.
target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tool_registration.cpp)
