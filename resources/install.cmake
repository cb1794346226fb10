# Desktop integration: the desktop entry, the AppStream metainfo and the
# program's icons in the hicolor theme, all under one reverse-DNS id.
# Included by the top-level CMakeLists.txt after GNUInstallDirs.

set(ORVANTA_APP_ID "org.orvanta.Orvanta")
set(ORVANTA_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}")

install(FILES "${ORVANTA_RESOURCES_DIR}/${ORVANTA_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${ORVANTA_RESOURCES_DIR}/${ORVANTA_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icons are drawn as orvanta.png / orvanta.svg and installed under the id.
foreach(size 16 32 48)
  set(icon "${ORVANTA_RESOURCES_DIR}/icons/${size}x${size}/orvanta.png")
  if(EXISTS "${icon}")
    install(FILES "${icon}"
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
      RENAME "${ORVANTA_APP_ID}.png")
  else()
    message(WARNING "Icon ${size}x${size} is missing: ${icon}")
  endif()
endforeach()
if(EXISTS "${ORVANTA_RESOURCES_DIR}/icons/orvanta.svg")
  install(FILES "${ORVANTA_RESOURCES_DIR}/icons/orvanta.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME "${ORVANTA_APP_ID}.svg")
else()
  message(WARNING "The scalable icon is missing: ${ORVANTA_RESOURCES_DIR}/icons/orvanta.svg")
endif()
