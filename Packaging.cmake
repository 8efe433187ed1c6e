# The Debian package, made by CPack from the same build: scripts/package runs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "qel developers <qel@packages.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "qel developers <qel@packages.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "display of the keys held on a Japanese keyboard")
# CPack takes the summary as the synopsis and indents this text below it; an empty line parts it.
set(CPACK_PACKAGE_DESCRIPTION "qel shows, live, which keys of a Japanese 106/109-key (JIS) keyboard are
held. A small borderless window that stays on top draws the keyboard as 106
key caps and lights each cap while its key is held, so that the viewers of a
screencast, a stream or a lesson see every key. A compact view names just
the last key pressed.

On Wayland desktops a small helper reads the keyboards of the user's seat;
pkexec lets it be started with an administrator's password.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The binaries' libraries give most of the dependencies; the message boxes need a Japanese face.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
include(CPack)
