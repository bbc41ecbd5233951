# The kit's plug-in machinery: plug-in object, dispatcher, notifiers,
# annotators, menus, alerts, files, application preferences, the entry point.
target_sources(hdi_kit PRIVATE
  src/application/alerts.cpp
  src/application/annotator.cpp
  src/application/app_prefs.cpp
  src/application/dispatcher.cpp
  src/application/entry_point.cpp
  src/application/files.cpp
  src/application/illustrator.cpp
  src/application/linked_entry.cpp
  src/application/menu.cpp
  src/application/modifier_keys.cpp
  src/application/notifier.cpp
  src/application/plugin.cpp
  src/application/suites.cpp
)
