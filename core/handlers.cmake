target_sources(orvane_plugin PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/menu_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notifier_handlers.cpp)
