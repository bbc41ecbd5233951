# Sources of this part of the kit are listed here.
target_sources(hdi_kit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/values/angle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/values/plane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/values/bezier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/values/transform_matrix.cpp)
