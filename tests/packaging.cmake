# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Checks of what `cmake --install` and `cpack -G DEB` deliver: the freedesktop.org files, the
# icons and the Debian package. Each check works in a scratch folder of its own under the build
# tree and is reported as skipped when a tool it needs (desktop-file-validate, appstreamcli,
# dpkg-deb, dpkg-shlibdeps) is missing.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(cc_packaging_args
      -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DVERSION=${PROJECT_VERSION}
      -DCONFIG=$<CONFIG>)
  # The Debian architecture the package is built for, and in a cross build how this machine
  # runs the unpacked program.
  set(cc_deb_arch_args)
  if(CC_DEBIAN_ARCHITECTURE)
    list(APPEND cc_deb_arch_args -DARCH=${CC_DEBIAN_ARCHITECTURE})
  endif()
  set(cc_deb_emulator_args)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # One argument, the list kept whole: add_test would split it at its semicolons.
    string(REPLACE ";" "$<SEMICOLON>" cc_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    set(cc_deb_emulator_args "-DEMULATOR=${cc_emulator}")
  endif()

  add_test(NAME packaging_install
           COMMAND ${CMAKE_COMMAND} ${cc_packaging_args}
                   -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/packaging_install
                   -P ${CMAKE_CURRENT_LIST_DIR}/packaging/check_install.cmake)

  add_test(NAME packaging_deb
           COMMAND ${CMAKE_COMMAND} ${cc_packaging_args}
                   -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/packaging_deb
                   -DCPACK=${CMAKE_CPACK_COMMAND}
                   ${cc_deb_arch_args} ${cc_deb_emulator_args}
                   -P ${CMAKE_CURRENT_LIST_DIR}/packaging/check_deb.cmake)

  # lintian reads the package that packaging_deb left in its scratch folder.
  add_test(NAME packaging_lintian
           COMMAND ${CMAKE_COMMAND} -DDEB_DIR=${CMAKE_CURRENT_BINARY_DIR}/packaging_deb
                   -DVERSION=${PROJECT_VERSION} ${cc_deb_arch_args}
                   -P ${CMAKE_CURRENT_LIST_DIR}/packaging/check_lintian.cmake)
  set_tests_properties(packaging_deb PROPERTIES FIXTURES_SETUP cc_deb)
  set_tests_properties(packaging_lintian PROPERTIES FIXTURES_REQUIRED cc_deb
                       SKIP_REGULAR_EXPRESSION "SKIPPED: " TIMEOUT 300)

  # cpack first runs the build tree's preinstall target, which may regenerate the install
  # scripts the other check is reading: one at a time.
  set_tests_properties(packaging_install packaging_deb PROPERTIES
                       SKIP_REGULAR_EXPRESSION "SKIPPED: "
                       RESOURCE_LOCK cc_install_scripts
                       ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  set_tests_properties(packaging_install packaging_deb packaging_lintian PROPERTIES
                       LABELS packaging)
endif()
