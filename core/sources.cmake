# The sources of the core library. The program's build (core/CMakeLists.txt)
# and the fuzz build (tests/fuzz/CMakeLists.txt) both take this one list.
set(ORVANTA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/arith.h
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.h
  ${CMAKE_CURRENT_LIST_DIR}/diagram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram.h
  ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures.h
  ${CMAKE_CURRENT_LIST_DIR}/scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene.h
  ${CMAKE_CURRENT_LIST_DIR}/screen.h
  ${CMAKE_CURRENT_LIST_DIR}/topic.h
  ${CMAKE_CURRENT_LIST_DIR}/version.h
  ${CMAKE_CURRENT_LIST_DIR}/diagrams/animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagrams/constructions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagrams/diagrams.h
  ${CMAKE_CURRENT_LIST_DIR}/diagrams/event_terms.h
  ${CMAKE_CURRENT_LIST_DIR}/diagrams/plotter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagrams/redraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lang/aboutlines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lang/bmp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lang/bmp.h
  ${CMAKE_CURRENT_LIST_DIR}/lang/langfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lang/langfile.h
  ${CMAKE_CURRENT_LIST_DIR}/lang/texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lang/texts.h)
