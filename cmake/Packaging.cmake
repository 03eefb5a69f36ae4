# The Debian package (scripts/package): everything `cmake --install` installs, under /usr. Its
# dependencies are the libraries the programs link (found by dpkg-shlibdeps) and the runtime
# packages they load without linking: the Qt platform plugins, the fonts of the sheets and the
# GStreamer plugins of the sentence player. No -dev package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillomark)
set(CPACK_PACKAGE_VENDOR "The Quillomark developers")
set(CPACK_PACKAGE_CONTACT "The Quillomark developers <quillomark@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practise school exercises on fresh worksheets")
set(CPACK_PACKAGE_DESCRIPTION "Quillomark lets pupils practise arithmetic, fractions, \
vocabulary and sentences. Installed books describe families of exercises; from a choice of \
titles the program makes fresh practice sheets, checks each answer, gives points and a grade, \
keeps results, revision sheets and statistics, and prints worksheets with their answer key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, gstreamer1.0-plugins-base, \
gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio | gstreamer1.0-alsa")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
