orv_add_test(core_plugin_test
  ${CMAKE_CURRENT_LIST_DIR}/plugin_lifecycle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin_suites_test.cpp
)
