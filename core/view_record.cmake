target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/state/degree_trig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state/projection_view.cpp)
target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/state/rotated_view.cpp)
