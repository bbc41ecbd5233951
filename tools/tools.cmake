# The tools' shared behaviour: selection, the press frame, the drag-time
# keys, the face code, the view-coordinate drawing helpers; and the least
# forms of the tools' own handlers.
target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drag_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/face_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pending_tool_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/press_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_drawing.cpp)
