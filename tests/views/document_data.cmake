orv_add_test(views_document_data_test ${CMAKE_CURRENT_LIST_DIR}/document_data_test.cpp)
