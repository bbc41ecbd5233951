# The toolbox anchor and the plug-in object's way to the preference object.
target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/plugin_prefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_anchor.cpp)
