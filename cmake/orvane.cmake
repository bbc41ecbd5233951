# The two ways a folder joins the build: a plug-in folder lists its sources
# with orv_plugin_sources, a test folder adds its programs with orv_test.

# Plug-in targets include "core/...", "views/..." and the like from here: a
# folder of links to the plug-in's own folders and nothing else, so that
# neither host/ nor the kit's seam can be reached from plug-in code.
set(ORV_PLUGIN_FOLDERS core views tools solids panels prefs startup)
set(ORV_PLUGIN_INCLUDE ${PROJECT_BINARY_DIR}/plugin_include)
file(MAKE_DIRECTORY ${ORV_PLUGIN_INCLUDE})
foreach(folder ${ORV_PLUGIN_FOLDERS})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${ORV_PLUGIN_INCLUDE}/${folder} SYMBOLIC)
endforeach()

# orv_plugin_sources(source...): sources of this plug-in folder, into the
# plug-in library.
function(orv_plugin_sources)
  target_sources(orvane_plugin PRIVATE ${ARGN})
endfunction()

# orv_test(unit source... [LINK target...] [CASES filter]): the test program
# <folder>_<unit>_test of this test folder, linked with what it tests; each
# of its cases (those the GoogleTest filter names, when given) is a CTest
# test.
function(orv_test unit)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CASES" "LINK")
  if(NOT arg_CASES)
    set(arg_CASES "*")
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(name ${folder}_${unit}_test)
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER ${arg_CASES}
    PROPERTIES ENVIRONMENT "ORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
