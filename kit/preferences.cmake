# The JSON preference store and its typed items; calendar dates.
target_sources(hdi_kit PRIVATE src/preferences/preferences.cpp src/preferences/date.cpp)
