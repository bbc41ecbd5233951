orv_add_test(kit_values_test
  ${CMAKE_CURRENT_LIST_DIR}/values_angle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/values_plane_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/values_bezier_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/values_matrix_test.cpp)
