# The window font's glyph table (core/glyphtable.h), generated at build time
# by tools/glyphs/make_glyph_table from the font as Qt draws it. Defines the
# library orvanta_glyphraster (Qt's rendering of the glyphs, which tests
# compare the table with) and sets ORVANTA_GLYPH_TABLE to the generated
# source, for the core library to compile.
get_filename_component(_orvanta_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT TARGET orvanta_glyphraster)
  add_library(orvanta_glyphraster STATIC
    ${_orvanta_root}/tools/glyphs/glyphraster.cpp
    ${_orvanta_root}/tools/glyphs/glyphraster.h)
  target_include_directories(orvanta_glyphraster PUBLIC ${_orvanta_root})
  target_link_libraries(orvanta_glyphraster PUBLIC Qt6::Gui)

  add_executable(make_glyph_table ${_orvanta_root}/tools/glyphs/make_glyph_table.cpp)
  target_link_libraries(make_glyph_table PRIVATE orvanta_glyphraster)
endif()
set(ORVANTA_GLYPH_TABLE "${CMAKE_BINARY_DIR}/generated/glyphtable.cpp")
add_custom_command(OUTPUT "${ORVANTA_GLYPH_TABLE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_glyph_table> "${ORVANTA_GLYPH_TABLE}"
  DEPENDS make_glyph_table
  COMMENT "Generating the window font's glyph table"
  VERBATIM)
