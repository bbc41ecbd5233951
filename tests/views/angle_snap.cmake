orv_add_test(views_angle_snap_test ${CMAKE_CURRENT_LIST_DIR}/angle_snap_test.cpp)
