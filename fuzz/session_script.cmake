orv_add_fuzzer(fuzz_session_script ${CMAKE_CURRENT_LIST_DIR}/session_script_fuzzer.cpp
  ${PROJECT_SOURCE_DIR}/host/app/session_script.cpp)
