# What make install and the Debian package put where. The layout is
# GNUInstallDirs' own; the package moves the program to games and the data
# to share/games, as Debian keeps its games (debian/rules).
install(TARGETS stickworth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${HELP_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/stickworth)
# The manual page names the directories the game looks in, as configured,
# and the version.
configure_file(doc/stickworth.6 ${CMAKE_BINARY_DIR}/stickworth.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/stickworth.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# For desktops and software centres: an entry that opens the game in a
# terminal, its icon, and the AppStream description of the release.
set(STICKWORTH_APPSTREAM_ID example.stickworth.stickworth)
install(FILES dist/stickworth.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES dist/stickworth.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
configure_file(dist/stickworth.metainfo.xml
  ${CMAKE_BINARY_DIR}/${STICKWORTH_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${STICKWORTH_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# bash-completion loads a command's completion by the command's name.
install(FILES dist/stickworth.bash DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
  RENAME stickworth)

# The example strategies go where --simulate looks for a script named
# without a directory: the strategies folder of the data directory. Whatever
# examples/strategies holds is installed as it stands, so an example added
# there needs no line here. (The Debian package shows them under
# /usr/share/doc/stickworth/examples too, by a link.)
if(EXISTS ${CMAKE_SOURCE_DIR}/examples/strategies)
  install(DIRECTORY examples/strategies/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stickworth/strategies)
endif()
