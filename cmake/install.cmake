# cmake --install: the layout of an installed game.
#
# On the desktop, as Debian lays out its games (prefix and DESTDIR honoured):
#   bin/gaprunner                    the launcher the desktop entry calls: it
#                                    starts the game in the player's directory
#   games/gaprunner                  the game, and games/gaprunner-replay
#   share/games/gaprunner/           the data
#   share/applications/gaprunner.desktop
#   share/metainfo/gaprunner.metainfo.xml   the software centres' entry
#   share/icons/hicolor/NxN/apps/gaprunner.png
#   share/man/man6/gaprunner.6, gaprunner-replay.6
#
# For the console (GAPRUNNER_CONSOLE), as its homebrew is laid out on the
# memory card: gaprunner/gaprunner.gpe, the launcher's entry, with the data
# beside it in gaprunner/, where the launcher starts it.
include(GNUInstallDirs)

set(GAPRUNNER_INSTALL_GAMESDIR "games" CACHE STRING "Where the game's programs go")
set(GAPRUNNER_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/gaprunner" CACHE STRING
    "Where the game's data goes")
set(GAPRUNNER_PACKAGE_DATA "${CMAKE_BINARY_DIR}/data" CACHE PATH
    "The generated data to install (another build's, when this one makes none)")

# Exactly the files that the data's list (data-files.txt beside the data
# directory) names are installed, whatever else a game run there has left
# in the directory: a best score, screenshots.
function(gaprunner_install_data destination)
  install(CODE "set(GAPRUNNER_DATA_FROM \"${GAPRUNNER_PACKAGE_DATA}\")
set(GAPRUNNER_DATA_TO \"${destination}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install-data.cmake\")")
endfunction()

if(GAPRUNNER_CONSOLE)
  install(PROGRAMS $<TARGET_FILE:gaprunner> DESTINATION gaprunner RENAME gaprunner.gpe)
  gaprunner_install_data(gaprunner)
  return()
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icon ${CMAKE_BINARY_DIR}/tools/icon)

# The launcher finds the game and its data from where it is installed, so
# the installed tree works under any prefix and from a DESTDIR.
function(gaprunner_path_from_bindir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "'${dir}'" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH rel "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${dir}")
    set(${out} "\"$here/${rel}\"" PARENT_SCOPE)
  endif()
endfunction()
gaprunner_path_from_bindir(GAPRUNNER_WRAPPER_GAME "${GAPRUNNER_INSTALL_GAMESDIR}/gaprunner")
gaprunner_path_from_bindir(GAPRUNNER_WRAPPER_DATA "${GAPRUNNER_INSTALL_DATADIR}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/gaprunner.in ${CMAKE_BINARY_DIR}/packaging/gaprunner
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS gaprunner gaprunner-replay RUNTIME DESTINATION ${GAPRUNNER_INSTALL_GAMESDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/gaprunner DESTINATION ${CMAKE_INSTALL_BINDIR})
gaprunner_install_data(${GAPRUNNER_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gaprunner.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
# The software centres' entry (AppStream). Its screenshots are the README's,
# fetched from where the packager publishes docs/screenshots.
set(GAPRUNNER_SCREENSHOTS_URL "https://gaprunner.invalid/docs/screenshots"
    CACHE STRING "Web address of docs/screenshots, for the AppStream metainfo")
configure_file(${PROJECT_SOURCE_DIR}/packaging/gaprunner.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/gaprunner.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/gaprunner.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${GAPRUNNER_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/gaprunner.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gaprunner.6 ${PROJECT_SOURCE_DIR}/packaging/gaprunner-replay.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
