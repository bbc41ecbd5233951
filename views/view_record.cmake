target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/degree_trig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projection_view.cpp)
