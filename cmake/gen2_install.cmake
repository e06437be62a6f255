# What `cmake --install` puts where: the programs into bin/, the desktop entry and the
# icon into their freedesktop places under share/. Included last, once every program's
# target exists.
include(GNUInstallDirs)
install(TARGETS gen2tool gen2sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET gen2ctl)
  install(TARGETS gen2ctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/gen2tool.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/gen2tool.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages, completion, metainfo, copyright and changelog; the Debian package.
include(${CMAKE_CURRENT_LIST_DIR}/gen2_docs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gen2_package.cmake)
