# Tools, cursors and annotation drawing.
target_sources(hdi_kit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/application/cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/application/draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/application/tool.cpp)
