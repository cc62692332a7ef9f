# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The web page (tests/web): served by python3 -m http.server on 127.0.0.1 and driven in headless
# Chromium through selenium, and drawn once in Firefox ESR. scripts/build-web.sh builds the page
# into build/web; scripts/test.sh runs these (label "web") after it. Needs the Debian packages
# of scripts/install-deps.sh's "web" set.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING)
  return()
endif()

set(CC_WEB_PAGE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "The web page the web tests load")
# Debian's python3-selenium is in the system Python's path, which another python3 earlier on
# PATH (a pyenv's) does not search.
find_program(CC_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)

# Registers the cases of one driver: name, timeout in seconds, pairwise.
function(cc_add_web_tests driver)
  set(cases ${ARGN})
  while(cases)
    list(POP_FRONT cases name timeout)
    if(CC_SYSTEM_PYTHON)
      add_test(NAME web_${name} COMMAND ${CC_SYSTEM_PYTHON} ${driver} ${name})
    else()
      add_test(NAME web_${name}
               COMMAND ${CMAKE_COMMAND} -E echo "/usr/bin/python3 is missing: install the Debian package python3")
      set_tests_properties(web_${name} PROPERTIES WILL_FAIL ON)
    endif()
    # A browser and its GPU and renderer processes keep about two cores busy.
    set_tests_properties(web_${name} PROPERTIES TIMEOUT ${timeout} LABELS "web;no-sanitize"
                         PROCESSORS 2 ENVIRONMENT "CC_WEB_PAGE=${CC_WEB_PAGE}")
  endwhile()
endfunction()

# The page as a student meets it: loading, the form, the keys and clamps, a paint reading the
# fields as typed, a held arrow's repeat, paste, CANCEL, the screen reader's tree, offline, a new
# version to a returning visitor, the input storm, thousands of OKs, and Firefox (on an X
# desktop).
cc_add_web_tests(${CMAKE_CURRENT_LIST_DIR}/web/page_test.py
    load 120
    any_wasm_type 120
    missing 120
    progress 120
    new_graph_per_load 120
    layout_100 120
    layout_200 120
    keys 180
    clamps 180
    reading 120
    held_arrow 120
    paste 120
    caret_words 120
    cancel 120
    click_paints 120
    accessibility 120
    offline 180
    update 180
    storm 300
    soak 600)
cc_add_web_tests(${CMAKE_CURRENT_LIST_DIR}/web/firefox_test.py
    firefox 180)
# The page on a phone, in Chromium's phone emulation at 360, 340 and 320 CSS pixels (device pixel
# ratio 3) and driven by touch and a phone keyboard's text: it fits the screen, sharp, with a
# margin on either side; taps on OK, CANCEL, the arrows and the fields, and typing, as Android
# and an iPhone; a held arrow's repeat.
cc_add_web_tests(${CMAKE_CURRENT_LIST_DIR}/web/phone_test.py
    screen_360 120
    screen_340 120
    screen_320 120
    touch 180
    touch_iphone 180
    held_arrow_touch 120)
# The screen reader's mirror: the program's changes made to the page's elements in place.
cc_add_web_tests(${CMAKE_CURRENT_LIST_DIR}/web/mirror_test.py
    mirror_in_place 120)
# The page's security policy: kept by the page and its service worker, refusing inline and
# foreign scripts and code from strings; a host's policy that forbids WebAssembly is told in
# words.
cc_add_web_tests(${CMAKE_CURRENT_LIST_DIR}/web/policy_test.py
    policy_kept 120
    policy_refused 120)
# What Orca (Debian's orca) says of the page in Firefox ESR and in Chromium, each on an X desktop,
# session bus and AT-SPI bus of the test's own; it waits its turn behind another Orca of the same
# user, which would refuse to start beside it, and no two of these run at once.
find_program(CC_DBUS_RUN_SESSION NAMES dbus-run-session)
foreach(browser firefox chromium)
  if(CC_SYSTEM_PYTHON AND CC_DBUS_RUN_SESSION)
    add_test(NAME web_orca_${browser}
             COMMAND ${CC_DBUS_RUN_SESSION} -- ${CC_SYSTEM_PYTHON}
                     ${CMAKE_CURRENT_LIST_DIR}/web/reader_test.py ${browser})
  else()
    add_test(NAME web_orca_${browser}
             COMMAND ${CMAKE_COMMAND} -E echo "/usr/bin/python3 or dbus-run-session is missing: install the Debian packages python3 and dbus-bin")
    set_tests_properties(web_orca_${browser} PROPERTIES WILL_FAIL ON)
  endif()
  set_tests_properties(web_orca_${browser} PROPERTIES TIMEOUT 400 LABELS "web;no-sanitize"
                       PROCESSORS 2 RESOURCE_LOCK orca
                       ENVIRONMENT "CC_WEB_PAGE=${CC_WEB_PAGE}")
endforeach()
