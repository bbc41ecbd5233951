# The host's documents: art arena, journal, dictionaries, hit tests, fixtures, SVG.
target_sources(sim_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/art_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/art_hit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_dictionaries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/documents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/documents_dictionaries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/svg_writer.cpp)
