# The step-through page that tools/page makes: the committed one, and the
# page in a real browser.

if(NOT CMAKE_CROSSCOMPILING)
  if(GDB)
    # The page holds every stop, and other compilers and flags stop gdb on
    # other lines: only a build like the default preset's makes the
    # committed page.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS STREQUAL "")
      trace_test(page.docs sortowanie view page ${PROJECT_SOURCE_DIR}/docs/sortowanie.html)
      list(APPEND traced page.docs)
    endif()

    # The page that tools/page makes, in a real browser: headless Chromium
    # under chromedriver, driven through Selenium by Debian's Python, which
    # has python3-selenium (a python3 earlier on PATH may lack it); fc-list
    # tells whether the fonts have the page's characters. The page of a
    # main.cpp with markup in a comment shows it as text and runs none of it.
    find_program(CHROMIUM NAMES chromium chromium-browser)
    find_program(CHROMEDRIVER chromedriver)
    find_program(FC_LIST fc-list)
    set(selenium 1)
    if(PYTHON3)
      execute_process(COMMAND ${PYTHON3} -c "import selenium" RESULT_VARIABLE selenium OUTPUT_QUIET ERROR_QUIET)
    endif()
    set(missing)
    if(NOT CHROMIUM)
      list(APPEND missing chromium)
    endif()
    if(NOT CHROMEDRIVER)
      list(APPEND missing chromedriver)
    endif()
    if(NOT FC_LIST)
      list(APPEND missing fc-list)
    endif()
    if(NOT selenium EQUAL 0)
      list(APPEND missing "Selenium for ${PYTHON3}")
    endif()
    set(browser_tests page.steps page.controls page.quiet page.markup)
    if(missing)
      list(POP_BACK missing names)
      set(were "was")
      if(missing)
        list(JOIN missing ", " others)
        set(names "${others} and ${names}")
        set(were "were")
      endif()
      list(JOIN browser_tests ", " left_out)
      string(CONCAT said "${names} ${were} not found: the browser tests of the page (${left_out}) are left out; "
                         "apt-get install --no-install-recommends chromium chromium-driver python3-selenium fontconfig fonts-dejavu-core")
      # CI installs them, so there their absence is an error.
      if("$ENV{CI}" STREQUAL "true")
        message(SEND_ERROR "${said}")
      else()
        message(WARNING "${said}")
      endif()
    else()
      set(markup "</script><b>x</b> <b> <script>window.ran = 1</script> &amp;")
      sortowanie_source_noted(${CMAKE_CURRENT_BINARY_DIR}/page-markup.cpp "Markup is text here: ${markup}")
      sortowanie_program(page-markup ${CMAKE_CURRENT_BINARY_DIR}/page-markup.cpp)
      set(page_test ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/page-test.py)
      set(pages ${CMAKE_CURRENT_BINARY_DIR}/pages)
      set(browser ${CHROMIUM} ${CHROMEDRIVER})
      add_test(NAME page.recorded
        COMMAND ${page_test} recorded ${pages} built-in=$<TARGET_FILE:sortowanie> markup=$<TARGET_FILE:page-markup>)
      add_test(NAME page.steps COMMAND ${page_test} steps ${pages} built-in ${browser})
      add_test(NAME page.controls
        COMMAND ${page_test} controls ${pages} built-in ${browser} ${built_in_work} ${CMAKE_CURRENT_SOURCE_DIR}/output.bin)
      add_test(NAME page.quiet COMMAND ${page_test} quiet ${pages} built-in ${browser})
      add_test(NAME page.markup COMMAND ${page_test} markup ${pages} markup ${browser} "${markup}")
      set_tests_properties(page.recorded PROPERTIES FIXTURES_SETUP page)
      starts(page.recorded sortowanie)
      starts(page.recorded page-markup)
      set_tests_properties(${browser_tests} PROPERTIES FIXTURES_REQUIRED page)
      set_tests_properties(page.recorded ${browser_tests} PROPERTIES TIMEOUT 60)
      list(APPEND traced page.recorded)
    endif()
  endif()
endif()
