# The plug-in object, its life cycle and the host suites it calls directly.
target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/suites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state/suites.cpp
)
# Compiled into every program that links the plug-in: the kit's hooks.
target_sources(orvane_plugin INTERFACE ${CMAKE_CURRENT_LIST_DIR}/kit_hooks.cpp)
