# The installed layout: the programs in bin, the data they ship with in a folder of its own.
include(GNUInstallDirs)
set(VX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vexillograndiana)
# The programs find that folder from their own, so that any prefix (and DESTDIR) works.
file(RELATIVE_PATH VX_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/vexillograndiana)
# vexbook's print module, a private library of the program; found the same way.
set(VX_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/vexillograndiana)
file(RELATIVE_PATH VX_PRINT_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_LIBDIR}/vexillograndiana)
