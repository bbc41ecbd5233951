target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/base_prefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs.cpp
)
