# Where the preference file lies, and the settings no dialog shows.
target_sources(orvane_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/state/preference_file.cpp)
