orv_add_test(views_face_views_test ${CMAKE_CURRENT_LIST_DIR}/face_views_test.cpp)
