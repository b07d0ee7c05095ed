# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install` lays out under the prefix, and the Debian package CPack makes of it.
set(APP_ID org.stellgard.Stellgard)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)

# The installed data folder the game falls back to (after the folders beside the program).
target_compile_definitions(stellgard_media PUBLIC
  STELLGARD_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/stellgard")

# The game and its tools go where a system keeps its games (/usr/games).
set(STELLGARD_GAME_BINDIR games CACHE STRING "Folder below the prefix for the programs")
install(TARGETS stellgard RUNTIME DESTINATION ${STELLGARD_GAME_BINDIR})
foreach(tool stellgard-tool stellgard-datagen)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${STELLGARD_GAME_BINDIR})
  endif()
endforeach()
# The part of stellgard-tool that loads pictures and sounds, which only stellgard-tool runs.
if(TARGET stellgard-tool-media)
  install(TARGETS stellgard-tool-media RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/stellgard)
endif()

if(TARGET stellgard-datagen)
  install(DIRECTORY ${GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stellgard)
  # The emblem in the icon theme's sizes, drawn by the same code as the window icon.
  add_custom_command(
    OUTPUT ${ICON_DIR}/hicolor/256x256/apps/${APP_ID}.png
    COMMAND stellgard-datagen --icons ${ICON_DIR} ${APP_ID}
    DEPENDS stellgard-datagen
    COMMENT "Drawing the desktop icons into ${ICON_DIR}")
  add_custom_target(icons ALL DEPENDS ${ICON_DIR}/hicolor/256x256/apps/${APP_ID}.png)
  install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

configure_file(${PACKAGING_DIR}/${APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGING_DIR}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the Debian changelog are installed compressed (gzip -9n: no name or time
# stamp inside, so the same page gives the same bytes).
find_program(GZIP gzip REQUIRED)
set(compressed "")
foreach(page stellgard.6 stellgard-tool.1 stellgard-datagen.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${GZIP} -9nf -k ${CMAKE_BINARY_DIR}/man/${page}
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page})
  list(APPEND compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND ${GZIP} -9nc ${PACKAGING_DIR}/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  DEPENDS ${PACKAGING_DIR}/changelog)
list(APPEND compressed ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

# The licence in Debian's machine-readable form (it points at the GPL text every Debian system
# has), the changelog and the README.
install(FILES ${PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME stellgard)

# cpack in the build folder makes stellgard_VERSION_ARCH.deb, laid out under /usr. Configure
# with -DCMAKE_INSTALL_PREFIX=/usr to compile that data folder in as well; the game also finds
# ../share/stellgard beside its program, so the package works from any build.
set(CPACK_PACKAGE_NAME stellgard)
set(CPACK_PACKAGE_VENDOR "The Stellgard developers")
set(CPACK_PACKAGE_CONTACT "The Stellgard developers <stellgard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description in lines short enough for a package list (CPack indents each).
set(CPACK_PACKAGE_DESCRIPTION [=[
Pick one of 58 missions, read the briefing, and fight beside and against
computer-controlled soldiers, civilians, a robot and zombies in a world of
blocks. Add-on missions in the player's own folder are listed beside the
built-in ones; stellgard-tool checks and compiles them.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Version 0.1.0-1: the first Debian revision of the release, so the changelog is
# changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The programs are stripped and their debug symbols go into a -dbgsym package beside the .deb.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the programs link: a GL driver (the game draws through OpenGL 3.3) and
# the fonts the text is set in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic")
include(CPack)
