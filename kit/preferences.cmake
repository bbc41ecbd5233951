# The JSON preference store and its typed items.
target_sources(hdi_kit PRIVATE src/preferences/preferences.cpp)
