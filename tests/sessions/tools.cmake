# The canvas verbs through orvane-host: the tools example with the plug-in,
# and the annotation overlay with a fixture plug-in of the tests' own.
add_library(fixture_annotator MODULE ${CMAKE_CURRENT_LIST_DIR}/fixture_annotator_plugin.cpp)
target_link_libraries(fixture_annotator PRIVATE hdi_kit)
set_target_properties(fixture_annotator PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
  ${CMAKE_BINARY_DIR}/fixture-plug-ins CXX_VISIBILITY_PRESET hidden)
orv_add_test(sessions_tools_test ${CMAKE_CURRENT_LIST_DIR}/tools_session_test.cpp)
add_dependencies(sessions_tools_test orvane-host orvane fixture_annotator)
target_compile_definitions(sessions_tools_test PRIVATE ORVANE_HOST="$<TARGET_FILE:orvane-host>"
  ORVANE_SOURCE="${PROJECT_SOURCE_DIR}" FIXTURE_PLUGINS="${CMAKE_BINARY_DIR}/fixture-plug-ins")
