# What `cmake --install` puts where, and the Debian package CPack makes of it.
#
#   bin/                          lumenvera, lumenvera-cli (+ its pdf helper), lumenvera-import
#   share/lumenvera/              the interface languages, help pages and templates it ships
#   share/applications/           the desktop entry      } all named by the application id
#   share/icons/hicolor/          the icon (SVG, 256 px) }
#   share/metainfo/               the AppStream file     }
#   share/man/man1/               a manual page per program
#   share/doc/lumenvera/          copyright and changelog, as Debian wants them
#
# An installed program finds its shipped data from the folder of its executable
# (platform/install_layout.h), so the layout of bin/ and share/lumenvera/ must stay as is.

include(GNUInstallDirs)

set(LV_APP_ID org.telmarion.Lumenvera)
set(LV_DESKTOP_RES ${CMAKE_SOURCE_DIR}/resources/desktop)
set(LV_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lumenvera)
set(LV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumenvera)

# the licence the package states (the AppStream file and the copyright file say GPL-3.0-or-later)
set(LV_LICENSE_FILE ${CMAKE_SOURCE_DIR}/LICENSE)
if(NOT EXISTS ${LV_LICENSE_FILE})
  message(FATAL_ERROR "LICENSE is missing: the package states the GNU GPL version 3 or later")
endif()
file(STRINGS ${LV_LICENSE_FILE} _lv_licence_title LIMIT_COUNT 1 REGEX "GNU GENERAL PUBLIC LICENSE")
file(STRINGS ${LV_LICENSE_FILE} _lv_licence_version LIMIT_COUNT 1 REGEX "Version 3, 29 June 2007")
if(NOT _lv_licence_title OR NOT _lv_licence_version)
  message(FATAL_ERROR "LICENSE is not the GNU GPL version 3, which the package and its metadata state")
endif()

# ---- programs ----------------------------------------------------------------------------
foreach(_program lumenvera lumenvera-cli lumenvera-cli-pdf lumenvera-import)
  if(TARGET ${_program})
    install(TARGETS ${_program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# ---- what the program ships: languages, help pages, templates ---------------------------
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/program/ DESTINATION ${LV_DATA_DIR})

# ---- desktop integration ------------------------------------------------------------------
install(FILES ${LV_DESKTOP_RES}/${LV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LV_DESKTOP_RES}/${LV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# the window's own icon is the scalable one; the PNG is made from it (rsvg-convert -w 256)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/lumenvera.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LV_APP_ID}.svg)
install(FILES ${LV_DESKTOP_RES}/${LV_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# ---- manual pages and documents, compressed as Debian installs them ----------------------
find_program(LV_GZIP gzip)
set(_lv_gen ${CMAKE_BINARY_DIR}/install-files)
set(_lv_docs)
set(_lv_man_pages)
string(TIMESTAMP LV_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(CPACK_PACKAGE_CONTACT "Lumenvera packagers <packages@lumenvera.org>")
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in ${_lv_gen}/changelog @ONLY)
# "gzip -n": no name and time inside, so the same page gives the same file
function(lv_gzip_file source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${LV_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
if(LV_GZIP)
  foreach(_page lumenvera lumenvera-cli lumenvera-import)
    lv_gzip_file(${CMAKE_SOURCE_DIR}/resources/man/${_page}.1 ${_lv_gen}/${_page}.1.gz)
    list(APPEND _lv_man_pages ${_lv_gen}/${_page}.1.gz)
  endforeach()
  lv_gzip_file(${_lv_gen}/changelog ${_lv_gen}/changelog.gz)
  list(APPEND _lv_docs ${_lv_gen}/changelog.gz)
  add_custom_target(lv_install_files ALL DEPENDS ${_lv_man_pages} ${_lv_docs})
  # the pdf helper is described on lumenvera-cli's page
  file(CREATE_LINK lumenvera-cli.1.gz ${_lv_gen}/lumenvera-cli-pdf.1.gz SYMBOLIC)
  list(APPEND _lv_man_pages ${_lv_gen}/lumenvera-cli-pdf.1.gz)
else()
  foreach(_page lumenvera lumenvera-cli lumenvera-import)
    list(APPEND _lv_man_pages ${CMAKE_SOURCE_DIR}/resources/man/${_page}.1)
  endforeach()
  list(APPEND _lv_docs ${_lv_gen}/changelog)
endif()
install(FILES ${_lv_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/copyright ${_lv_docs} DESTINATION ${LV_DOC_DIR})

# ---- the Debian package: scripts/package.sh -----------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumenvera)
set(CPACK_PACKAGE_VENDOR "The Lumenvera developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bible reader and study tool")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lumenvera.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${LV_LICENSE_FILE})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# the long description (CPack puts the summary above it and indents it as Debian's control
# format wants; an empty line parts paragraphs)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lumenvera shows a chapter of one Bible translation, or several side by side
verse by verse, with commentaries, dictionaries, cross-references and the
Strong's Hebrew and Greek lexicons beside it. It searches whole Bibles for
words, phrases or Strong's numbers, and keeps bookmarks, a history and memos.

lumenvera-import converts the SWORD modules installed on the system (the
recommended sword-text-*, sword-comm-* and sword-dict-* packages);
lumenvera-cli reads, searches and prints them from the command line.")
# the SWORD modules the run command installs (scripts/install-deps.sh --modules)
set(LV_RECOMMENDED_MODULES
  sword-text-kjv sword-text-web sword-text-sparv
  sword-comm-mhcc sword-comm-scofield sword-comm-tdavid
  sword-dict-naves sword-dict-strongs-hebrew sword-dict-strongs-greek)
# the fonts the pages are laid out with, and the icons of the window's buttons
set(LV_RECOMMENDED_OTHERS fonts-liberation fonts-dejavu-core qt6-image-formats-plugins)
list(JOIN LV_RECOMMENDED_MODULES ", " _lv_modules)
list(JOIN LV_RECOMMENDED_OTHERS ", " _lv_others)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${_lv_modules}, ${_lv_others}")
# the SVG icons of the window are drawn by Qt's SVG plugin, which no library links
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
include(CPack)
