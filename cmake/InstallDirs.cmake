# The installed layout: the programs with the games, and the data they ship with in a folder
# of its own.
include(GNUInstallDirs)
set(VX_INSTALL_GAMESDIR games CACHE STRING "Where the programs are installed, relative to the prefix")
set(VX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vexillograndiana)
set(VX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vexillograndiana)
# The programs find that folder from their own, so that any prefix (and DESTDIR) works.
if(IS_ABSOLUTE ${VX_INSTALL_GAMESDIR})
    set(vx_games_full ${VX_INSTALL_GAMESDIR})
else()
    set(vx_games_full ${CMAKE_INSTALL_PREFIX}/${VX_INSTALL_GAMESDIR})
endif()
file(RELATIVE_PATH VX_DATA_FROM_BIN ${vx_games_full} ${CMAKE_INSTALL_FULL_DATADIR}/vexillograndiana)
# vexbook's print module, a private library of the program; found the same way. It lives
# under lib/games, as a game's private files do: outside the linker's own folders, so that the
# package needs no ldconfig run.
set(VX_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/games/vexillograndiana)
file(RELATIVE_PATH VX_PRINT_FROM_BIN ${vx_games_full}
    ${CMAKE_INSTALL_FULL_LIBDIR}/games/vexillograndiana)
