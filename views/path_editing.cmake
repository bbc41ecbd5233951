target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/line_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_editing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plane_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shading_color.cpp)
