# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Installs the build tree into a scratch prefix and checks what lands there: every file in its
# place, the icons the right size, the desktop entry and metainfo agreeing with the program and
# with each other, and both passing the freedesktop.org validators.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=... -DVERSION=... [-DCONFIG=...]
#         -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
cc_require_vars(BUILD_DIR SOURCE_DIR SCRATCH VERSION)

cc_need_program(desktop_file_validate desktop-file-validate)
cc_need_program(appstreamcli appstreamcli)

set(prefix "${SCRATCH}/prefix")
cc_fresh_dir("${SCRATCH}")
set(config_args)
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
cc_run(install "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${config_args})

cc_read_identity("${SOURCE_DIR}")
cc_icon_sizes("${SOURCE_DIR}" sizes)
foreach(size IN ITEMS 16 32 48 64 128 256)
  if(NOT size IN_LIST sizes)
    message(FATAL_ERROR "ui/pictures has no icon-${size}.png (found sizes: ${sizes})")
  endif()
endforeach()

cc_expected_files("${CC_APP_ID}" "${CC_APPLICATION_NAME}" "${sizes}" expected)
foreach(file IN LISTS expected)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}\n${install_OUT}")
  endif()
endforeach()

# Each hicolor size folder must hold a PNG of exactly that size, copied from its own picture.
foreach(size IN LISTS sizes)
  set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/${CC_APP_ID}.png")
  file(READ "${icon}" signature LIMIT 8 HEX)
  cc_expect_equal("signature of ${icon}" "${signature}" "89504e470d0a1a0a")
  file(READ "${icon}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  cc_expect_equal("size of ${icon}" "${width}x${height}" "${size}x${size}")
  file(SHA256 "${icon}" installed_hash)
  file(SHA256 "${SOURCE_DIR}/ui/pictures/icon-${size}.png" source_hash)
  cc_expect_equal("checksum of ${icon}" "${installed_hash}" "${source_hash}")
endforeach()

# The entry must start the installed program, name the installed icon and match the windows
# the program opens, or the task bar shows them as a stranger without this icon.
set(desktop "${prefix}/share/applications/${CC_APP_ID}.desktop")
cc_read_desktop_entry("${desktop}")
cc_expect_equal("Type" "${DESKTOP_Type}" "Application")
cc_expect_equal("Exec" "${DESKTOP_Exec}" "${CC_APPLICATION_NAME}")
cc_expect_equal("Icon" "${DESKTOP_Icon}" "${CC_APP_ID}")
cc_expect_equal("StartupWMClass" "${DESKTOP_StartupWMClass}" "${CC_APPLICATION_NAME}")
cc_expect_equal("Name" "${DESKTOP_Name}" "${CC_TITLE}")
cc_expect_equal("Name[ru]" "${DESKTOP_Name_ru}" "${CC_TITLE}")
cc_expect_equal("Terminal" "${DESKTOP_Terminal}" "false")
cc_expect_equal("Categories" "${DESKTOP_Categories}" "Education;Math;")
foreach(key IN ITEMS GenericName GenericName_ru Comment Comment_ru)
  if(NOT key IN_LIST DESKTOP_KEYS)
    message(FATAL_ERROR "${desktop} has no ${key}")
  endif()
endforeach()
# find_program only finds files the user may execute.
find_program(installed_program "${DESKTOP_Exec}" PATHS "${prefix}/bin" NO_DEFAULT_PATH NO_CACHE)
if(NOT installed_program)
  message(FATAL_ERROR "Exec=${DESKTOP_Exec} is not an executable in ${prefix}/bin")
endif()

set(metainfo "${prefix}/share/metainfo/${CC_APP_ID}.metainfo.xml")
file(READ "${metainfo}" xml)
foreach(pattern IN ITEMS
        "<id>${CC_APP_ID}</id>"
        "<launchable type=\"desktop-id\">${CC_APP_ID}.desktop</launchable>"
        "<binary>${DESKTOP_Exec}</binary>"
        "<name>${CC_TITLE}</name>"
        "<project_license>MIT</project_license>"
        "<content_rating type=\"oars-1.1\"")
  string(FIND "${xml}" "${pattern}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${metainfo} lacks ${pattern}")
  endif()
endforeach()
# Releases are listed newest first; the newest must be the version being built.
if(NOT xml MATCHES "<release[ \t\r\n]+version=\"([^\"]*)\"")
  message(FATAL_ERROR "${metainfo} lists no release")
endif()
cc_expect_equal("newest release in ${metainfo}" "${CMAKE_MATCH_1}" "${VERSION}")

# The changelog and the manual page are gzip files; the changelog's newest entry, at its top,
# is the version being built, and the manual page is the program's own, of this version.
foreach(file IN ITEMS "share/doc/${CC_APPLICATION_NAME}/changelog.gz"
                      "share/man/man1/${CC_APPLICATION_NAME}.1.gz")
  file(READ "${prefix}/${file}" signature LIMIT 2 HEX)
  cc_expect_equal("signature of ${file}" "${signature}" "1f8b")
endforeach()
file(READ "${SOURCE_DIR}/packaging/changelog" changelog_source)
if(NOT changelog_source MATCHES "^([^ \n]+) \\(([^)]*)\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with \"package (version) \"")
endif()
cc_expect_equal("package of the newest changelog entry" "${CMAKE_MATCH_1}" "${CC_APPLICATION_NAME}")
cc_expect_equal("version of the newest changelog entry" "${CMAKE_MATCH_2}" "${VERSION}")
find_program(gzip gzip NO_CACHE)
if(gzip)
  cc_run(changelog "${gzip}" -dc "${prefix}/share/doc/${CC_APPLICATION_NAME}/changelog.gz")
  cc_expect_equal("unpacked changelog.gz" "${changelog_OUT}" "${changelog_source}")
  cc_run(man "${gzip}" -dc "${prefix}/share/man/man1/${CC_APPLICATION_NAME}.1.gz")
  foreach(pattern IN ITEMS "\n.TH CONNECTED-COMPONENTS \"1\" "
                           "\"${CC_APPLICATION_NAME} ${VERSION}\"" "\n.SH SYNOPSIS\n"
                           "\\-\\-version" "\\-\\-help")
    string(FIND "${man_OUT}" "${pattern}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the manual page lacks ${pattern}:\n${man_OUT}")
    endif()
  endforeach()
endif()

# The Windows resources state the version too; nothing builds them here, so compare them here.
set(rc "${SOURCE_DIR}/ui/program.rc")
file(READ "${rc}" rc_text)
string(REPLACE "." ", " version_commas "${VERSION}")
foreach(pattern IN ITEMS
        "FILEVERSION ${version_commas}, 0\n"
        "PRODUCTVERSION ${version_commas}, 0\n"
        "VALUE \"FileVersion\", \"${VERSION}\""
        "VALUE \"ProductVersion\", \"${VERSION}\""
        "VALUE \"ProductName\", \"${CC_TITLE}\""
        "VALUE \"OriginalFilename\", \"${CC_APPLICATION_NAME}.exe\"")
  string(FIND "${rc_text}" "${pattern}" at)
  if(at EQUAL -1)
    string(STRIP "${pattern}" pattern)
    message(FATAL_ERROR "${rc} lacks ${pattern}")
  endif()
endforeach()

# desktop-file-validate exits 0 on warnings and hints, so any output at all fails the check.
cc_run(desktop "${desktop_file_validate}" "${desktop}")
if(NOT desktop_OUT STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${desktop}:\n${desktop_OUT}")
endif()
# --strict fails on every issue but the pedantic ones; the only pedantic one,
# cid-contains-uppercase-letter, is the reverse-DNS id with its upper-case letters, which the
# program passes to Qt as its desktop file name.
cc_run(metainfo "${appstreamcli}" validate --no-net --strict "${metainfo}")
# validate-tree also checks that the launchable's desktop entry is installed beside it.
cc_run(tree "${appstreamcli}" validate-tree --no-net --strict "${prefix}")
message(STATUS "installed tree in ${prefix} is complete and valid:\n${metainfo_OUT}${tree_OUT}")
