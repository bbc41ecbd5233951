# The kit's document classes: art, paths, dictionaries, colours, the current document.
target_sources(hdi_kit PRIVATE
  src/documents/art.cpp
  src/documents/art_color.cpp
  src/documents/art_path.cpp
  src/documents/current_document.cpp
  src/documents/dictionary.cpp)
