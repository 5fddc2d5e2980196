# The Debian package of the game (`make package`): CPack's DEB generator over the same install
# rules that `cmake --install` follows, so the package holds exactly what an install holds. Its
# shared-library dependencies come from dpkg-shlibdeps; the hand-written ones are the sans-serif
# face the window draws its texts in, which no library names, and SDL and the libraries of pictures
# and texts, which the game opens when it first needs them (app/frontend/late_sdl.cpp,
# late_libraries.cpp) and so are not among the libraries its executable names (SDL 2.26: the
# front end's own copies of pixels match its blitter's arithmetic).
#
# The release, one place only: the top entry of packaging/changelog gives the version and the
# date that the package, the metainfo's release and the manual page carry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog SEASONS_CHANGELOG)
list(GET SEASONS_CHANGELOG 0 SEASONS_CHANGELOG_TOP)
string(REGEX REPLACE "^seasons \\(([^)]+)\\).*" "\\1" SEASONS_VERSION "${SEASONS_CHANGELOG_TOP}")
set(seasons_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS SEASONS_CHANGELOG)
  if(line MATCHES "^ -- .*  [A-Z][a-z]+, ([0-9]+) ([A-Z][a-z]+) ([0-9]+) ")
    list(FIND seasons_months ${CMAKE_MATCH_2} seasons_month)
    math(EXPR seasons_month "${seasons_month} + 101")  # 101 to 112: the two digits after the 1
    math(EXPR seasons_day "${CMAKE_MATCH_1} + 100")
    string(SUBSTRING ${seasons_month} 1 2 seasons_month)
    string(SUBSTRING ${seasons_day} 1 2 seasons_day)
    set(SEASONS_RELEASE_DATE "${CMAKE_MATCH_3}-${seasons_month}-${seasons_day}")
    break()
  endif()
endforeach()
if(NOT SEASONS_VERSION MATCHES "^[0-9][0-9.]*$" OR NOT SEASONS_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: the top entry gives no version or no date")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME seasons)
set(CPACK_PACKAGE_VERSION ${SEASONS_VERSION})
set(CPACK_PACKAGE_VENDOR "The Seasons developers")
set(CPACK_PACKAGE_CONTACT "The Seasons developers <seasons@packaging.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm puzzle game of small mechanisms in four seasons")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION  # CPack puts the summary above it
  "Seasons is a calm puzzle game: a hundred levels in four seasons of
twenty-five, each level one small mechanism to set right: clock hands and
dials, rings and arrows lit in chains, sliding and pushed blocks, digit
cells, dots, blocks and water moved between columns.

It plays with the mouse, a touch screen or the keyboard, and keeps the
player's progress in their own data folder.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-dejavu-core, libsdl2-2.0-0 (>= 2.26), libxcb1, libsdl2-image-2.0-0 (>= 2.6), "
  "libsdl2-ttf-2.0-0 (>= 2.20), libfontconfig1, libpng16-16")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian's own modes whatever the builder's umask, and no debugging symbols in the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
# One package of everything but bin/seasons, with the package's games/seasons instead
# (app/CMakeLists.txt).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# Packing installs what is built, as `cmake --install` does, and never starts a build of its own
# (the tests pack the build they run in); `make package` builds first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Only the binary package: the source is the repository itself.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
