# cpack -G DEB: a Debian package of what cmake --install puts under the prefix. Its dependencies
# are worked out by dpkg-shlibdeps from the libraries the executables link.
set(CPACK_PACKAGE_NAME certprint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Rovesta")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fills in driver-profession certificates and prints them on A5 blanks")
set(CPACK_PACKAGE_CONTACT "certprint maintainers <certprint@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
