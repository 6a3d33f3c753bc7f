# What `cmake --install` puts where (any prefix, DESTDIR honoured), and the Debian package
# `cpack -G DEB` makes of it. The shipped data is installed by data/.
install(TARGETS vexbook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vexbook_print LIBRARY DESTINATION ${VX_INSTALL_MODULEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/man/vexbook.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(VX_BUILD_GUI)
    set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
    install(TARGETS vexillograndiana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/data/man/vexillograndiana.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${desktop}/vexillograndiana.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${desktop}/vexillograndiana.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

    # The icon is drawn once as SVG; the fixed sizes of the hicolor theme are rendered from it.
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${desktop}/vexillograndiana.svg DESTINATION ${icons}/scalable/apps)
    find_program(RSVG_CONVERT rsvg-convert)
    if(RSVG_CONVERT)
        set(pngs)
        foreach(size 16 22 24 32 48 64 128 256)
            set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vexillograndiana.png)
            add_custom_command(OUTPUT ${png}
                COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                        ${desktop}/vexillograndiana.svg
                DEPENDS ${desktop}/vexillograndiana.svg
                COMMENT "Rendering the ${size}x${size} program icon")
            file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/icons/${size}x${size})
            install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps)
            list(APPEND pngs ${png})
        endforeach()
        add_custom_target(vx_icons ALL DEPENDS ${pngs})
    else()
        message(WARNING "rsvg-convert (Debian: librsvg2-bin) is missing: the program icon "
                        "is installed as SVG only")
    endif()
endif()

set(CPACK_PACKAGE_NAME vexillograndiana)
set(CPACK_PACKAGE_VENDOR "Vexillograndiana")
set(CPACK_PACKAGE_CONTACT "Vexillograndiana developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-search puzzle program with puzzle books")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Solve word-search puzzles from puzzle books (.pbk files), time yourself, take hints and "
    "save your progress; build puzzles from the dictionary, from random digits, from a word "
    "list or a text file, or by hand. vexbook lists, checks and builds books from the command "
    "line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the programs themselves; sounds need the media framework's plugins,
# which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
include(CPack)
