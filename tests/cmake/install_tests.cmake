# The .deb of this build tree, unpacked into a scratch root and started from
# there (tests/cmake/install_check.sh). Needs the whole build, as cpack does.
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB AND TARGET hearthline-diner)
  add_test(NAME install.deb COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(install.deb PROPERTIES TIMEOUT 300 LABELS install)
endif()
