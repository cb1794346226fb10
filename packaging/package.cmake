# The Debian package (make package, or cpack -G DEB in the build folder): the
# two programs, the language files, flags and help, the desktop entry, the
# metainfo and the icons as the install rules lay them out under /usr, with
# the man pages, the copyright file and the changelog a Debian package carries.
# Included by the top-level CMakeLists.txt after the install rules.

set(ORVANTA_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(ORVANTA_PACKAGE_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/orvanta")

# Man pages and the changelog go compressed as Debian expects: gzip at its
# best, without a name or a time stamp inside, so that two builds agree. They
# are made when CMake runs (again whenever one of them changes), so that an
# install needs no build target of its own.
find_program(ORVANTA_GZIP gzip REQUIRED)
set(ORVANTA_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
configure_file("${ORVANTA_PACKAGING_DIR}/orvanta.1.in" "${ORVANTA_PACKAGING_OUT}/orvanta.1" @ONLY)
configure_file("${ORVANTA_PACKAGING_DIR}/orvanta-render.1.in" "${ORVANTA_PACKAGING_OUT}/orvanta-render.1" @ONLY)
configure_file("${ORVANTA_PACKAGING_DIR}/changelog" "${ORVANTA_PACKAGING_OUT}/changelog" COPYONLY)
foreach(name orvanta.1 orvanta-render.1 changelog)
  execute_process(COMMAND "${ORVANTA_GZIP}" -9nc "${ORVANTA_PACKAGING_OUT}/${name}"
    OUTPUT_FILE "${ORVANTA_PACKAGING_OUT}/${name}.gz" RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${ORVANTA_PACKAGING_OUT}/${name}")
  endif()
endforeach()

install(FILES "${ORVANTA_PACKAGING_OUT}/orvanta.1.gz" "${ORVANTA_PACKAGING_OUT}/orvanta-render.1.gz"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${ORVANTA_PACKAGING_DIR}/copyright" "${ORVANTA_PACKAGING_OUT}/changelog.gz"
  DESTINATION "${ORVANTA_PACKAGE_DOCDIR}")

# The changelog's newest entry names the version being packaged.
file(STRINGS "${ORVANTA_PACKAGING_DIR}/changelog" ORVANTA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORVANTA_CHANGELOG_TOP MATCHES "^orvanta \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog does not begin with an entry for ${PROJECT_VERSION}: "
    "add one before making a package")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR Pelmora)
set(CPACK_PACKAGE_CONTACT "Dario Castellani <dario.castellani@pelmora.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pelmora.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "space-time diagrams of special relativity for teaching")
file(READ "${ORVANTA_PACKAGING_DIR}/description.txt" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts the window's controls and
# the vector figures are set in, and Qt's own translations for its dialogs,
# are not linked and so are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# make package_source: the source tree without builds and version control.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/")

include(CPack)
