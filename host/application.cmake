# Sources of this part of the host are listed here.
include(${CMAKE_CURRENT_LIST_DIR}/user_suite.cmake)  # the user suite: number and length texts
# The application: message loop, registries, suites, preferences, alerts,
# clock and folders, and the facade sim::Host.
target_sources(sim_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/suites.cpp
)
target_link_libraries(sim_host PUBLIC ${CMAKE_DL_LIBS})
