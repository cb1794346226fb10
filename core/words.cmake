# The program's own words (core/lang/words.h), generated at build time by
# tools/make_words.py from resources/words/words.txt: the word names as a
# header, their texts as a table for the core, and words.js for the page.
# Sets ORVANTA_WORDS_SOURCES to what the core compiles and ORVANTA_WORDS_JS.
get_filename_component(_orvanta_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_words_dir "${CMAKE_BINARY_DIR}/generated")
set(_words_table "${_orvanta_root}/resources/words/words.txt")
set(ORVANTA_WORDS_SOURCES "${_words_dir}/words.h" "${_words_dir}/words.cpp")
set(ORVANTA_WORDS_JS "${_words_dir}/words.js")
add_custom_command(OUTPUT ${ORVANTA_WORDS_SOURCES} ${ORVANTA_WORDS_JS}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_words_dir}"
  COMMAND ${Python3_EXECUTABLE} "${_orvanta_root}/tools/make_words.py" "${_words_table}"
          --header "${_words_dir}/words.h" --cpp "${_words_dir}/words.cpp" --js "${ORVANTA_WORDS_JS}"
  DEPENDS "${_words_table}" "${_orvanta_root}/tools/make_words.py"
  COMMENT "Generating the program's own words"
  VERBATIM)
