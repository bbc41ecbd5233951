# The host's toolbox, the press protocol, cursors and annotation draw passes.
target_sources(sim_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/application_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_svg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox.cpp)
