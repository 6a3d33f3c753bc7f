# What `cmake --install` puts where (any prefix, DESTDIR honoured), and the Debian package
# `cpack -G DEB` makes of it. The shipped data is installed by data/.
set(VX_HOMEPAGE "https://vexillograndiana.org" CACHE STRING
    "The project's web site, named by the package and the AppStream metadata")
set(vx_desktop ${PROJECT_SOURCE_DIR}/data/desktop)
set(vx_package ${PROJECT_SOURCE_DIR}/data/package)
set(vx_out ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${vx_out})

# The newest entry of the changelog and of the AppStream releases is this version: a version
# raised without them would ship a package that contradicts itself.
file(STRINGS ${vx_package}/changelog vx_changelog_top LIMIT_COUNT 1)
if(NOT vx_changelog_top MATCHES "^vexillograndiana \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/package/changelog does not begin with version "
        "${PROJECT_VERSION}: ${vx_changelog_top}")
endif()
file(STRINGS ${vx_desktop}/vexillograndiana.metainfo.xml.in vx_release REGEX "<release "
    LIMIT_COUNT 1)
if(NOT vx_release MATCHES "version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "the newest release of the AppStream metadata is not "
        "${PROJECT_VERSION}: ${vx_release}")
endif()

# Manual pages and the changelog are kept compressed, as Debian keeps them; -n leaves the
# name and time out, so the same sources make the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(vx_gzipped)
function(vx_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${output}")
    set(vx_gzipped ${vx_gzipped} ${output} PARENT_SCOPE)
endfunction()

install(TARGETS vexbook RUNTIME DESTINATION ${VX_INSTALL_GAMESDIR})
install(TARGETS vexbook_print LIBRARY DESTINATION ${VX_INSTALL_MODULEDIR})
vx_gzip(${PROJECT_SOURCE_DIR}/data/man/vexbook.1 ${vx_out}/vexbook.1.gz)
install(FILES ${vx_out}/vexbook.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
vx_gzip(${vx_package}/changelog ${vx_out}/changelog.gz)
install(FILES ${vx_out}/changelog.gz ${vx_package}/copyright DESTINATION ${VX_INSTALL_DOCDIR})
install(FILES ${vx_package}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME vexillograndiana)

if(VX_BUILD_GUI)
    install(TARGETS vexillograndiana RUNTIME DESTINATION ${VX_INSTALL_GAMESDIR})
    vx_gzip(${PROJECT_SOURCE_DIR}/data/man/vexillograndiana.6 ${vx_out}/vexillograndiana.6.gz)
    install(FILES ${vx_out}/vexillograndiana.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${vx_desktop}/vexillograndiana.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${vx_desktop}/vexillograndiana.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

    # Software centres list the program from its AppStream metadata; the screenshot is the
    # one in data/screenshots, as the web site publishes it.
    set(VX_SCREENSHOT vexillograndiana.png)
    set(vx_metainfo ${vx_out}/org.vexillograndiana.vexillograndiana.metainfo.xml)
    configure_file(${vx_desktop}/vexillograndiana.metainfo.xml.in ${vx_metainfo} @ONLY)
    install(FILES ${vx_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The icon is drawn once as SVG; the fixed sizes of the hicolor theme are rendered from it.
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${vx_desktop}/vexillograndiana.svg DESTINATION ${icons}/scalable/apps)
    find_program(RSVG_CONVERT rsvg-convert)
    if(RSVG_CONVERT)
        set(pngs)
        foreach(size 16 22 24 32 48 64 128 256)
            set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vexillograndiana.png)
            add_custom_command(OUTPUT ${png}
                COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                        ${vx_desktop}/vexillograndiana.svg
                DEPENDS ${vx_desktop}/vexillograndiana.svg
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
add_custom_target(vx_package_docs ALL DEPENDS ${vx_gzipped})

set(CPACK_PACKAGE_NAME vexillograndiana)
set(CPACK_PACKAGE_VENDOR "Vexillograndiana")
# A role address of the project, not a person's.
set(CPACK_PACKAGE_CONTACT "Vexillograndiana Maintainers <maintainers@vexillograndiana.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VX_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-search puzzle program with puzzle books")
# Lines of the extended description stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Solve word-search puzzles from puzzle books (.pbk files), time yourself,\n"
    "take hints and save your progress; build puzzles from the dictionary, from\n"
    "random digits, from a word list or a text file, or by hand.\n"
    "\n"
    "vexbook lists, checks, builds and prints puzzle books from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the programs themselves; sounds need the media framework's plugins,
# which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
include(CPack)
