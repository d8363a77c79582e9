# The step-through page that tools/page makes: the committed one, and the
# page in a real browser.

# The committed page of six runs stays small enough to mail, and so does
# the page of the built-in run alone that tools/page makes.
set(size_check ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/size-test.sh)
if(SORTOWANIE_BUILD_INDEPENDENT)
  add_test(NAME page.size COMMAND ${size_check} ${PROJECT_SOURCE_DIR}/docs/sortowanie.html=400000)
endif()

if(NOT CMAKE_CROSSCOMPILING)
  if(GDB)
    # The page holds every stop, and other compilers and flags stop gdb on
    # other lines: only a build like the default preset's makes the
    # committed page.

    if(PYTHON3 AND NOT NODE)
      left_out("node was not found: the tests of the page (page.* but page.size) are left out; apt-get install nodejs")
    elseif(PYTHON3)
      # The pages that tools/page makes, and what each shows at each step
      # (views.mjs shown): that checked against the recordings by the
      # oracle, in plain node, then the pages in a real browser against it:
      # headless Chromium under chromedriver, driven through Selenium by
      # Debian's Python, which has python3-selenium (a python3 earlier on
      # PATH may lack it); fc-list tells whether the fonts have the page's
      # characters. The page of a main.cpp with markup in a comment, and of
      # one whose output holds markup, shows it as text and runs none of it;
      # that and the page's quiet do not depend on the compiler.
      set(page_test ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/page-test.py)
      set(pages ${CMAKE_CURRENT_BINARY_DIR}/pages)
      set(recorded built-in=$<TARGET_FILE:sortowanie>)
      set(names built-in)
      # The page's behaviour in the browser is the same code on every
      # compiler's recording, which page.oracle holds in every build: the
      # browser tests run in the dev build alone.
      set(browser_tests)
      if(SORTOWANIE_BUILD_INDEPENDENT)
        set(markup "</script><b>x</b> <b> <script>window.ran = 1</script> &amp;")
        sortowanie_source_noted(${CMAKE_CURRENT_BINARY_DIR}/page-markup.cpp "Markup is text here: ${markup}")
        sortowanie_program(page-markup ${CMAKE_CURRENT_BINARY_DIR}/page-markup.cpp)
        sortowanie_source_variant(${CMAKE_CURRENT_BINARY_DIR}/page-output.cpp "\"BELKOWE =====\""
                                  "\"BELKOWE ===== ${markup}\"" marked)
        if(NOT marked)
          message(FATAL_ERROR "main.cpp has no string \"BELKOWE =====\" to write markup after")
        endif()
        sortowanie_program(page-output ${CMAKE_CURRENT_BINARY_DIR}/page-output.cpp)
        # The extremes of 32-bit integers make the widest boxes.
        list(APPEND recorded markup=$<TARGET_FILE:page-markup> output=$<TARGET_FILE:page-output>
                             extremes=$<TARGET_FILE:sort-extremes>)
        list(APPEND names markup output extremes)
        # A learner's program that loses a number: a fault, and its line;
        # one that never leaves its print loop: no pass, so no question.
        set(no_pass)
        if(TARGET learner-lost)
          list(APPEND recorded lost=$<TARGET_FILE:learner-lost> endless=$<TARGET_FILE:learner-print-loop-endless>)
          list(APPEND browser_tests page.fault)
          set(no_pass endless)
        endif()
        list(APPEND browser_tests page.steps page.controls page.quiet page.markup page.output page.fit page.access page.plain page.questions page.result
                                  page.runs page.panel page.ticks page.forced page.print page.file)
        # The page of several runs, as tools/remake makes the committed one:
        # the built-in run, then the sort table's rows by the names of the
        # page's address.
        set(combined wbudowane=built-in)
        string(REPLACE ";" "," counts "${built_in_work}")
        set(work_of wbudowane=built-in:${counts})
        foreach(run posortowane=sorted odwrotne=reversed rowne=equal powtorzenia=duplicates skrajne=extremes)
          string(REPLACE "=" ";" run_row "${run}")
          list(GET run_row 0 run_name)
          list(GET run_row 1 row_name)
          if(NOT row_name STREQUAL "extremes")
            list(APPEND recorded ${row_name}=$<TARGET_FILE:sort-${row_name}>)
            list(APPEND names ${row_name})
          endif()
          list(APPEND combined ${run})
          foreach(row IN LISTS sorts)
            sort_row("${row}" found)
            if(found_name STREQUAL row_name)
              string(REPLACE " " "," counts "${found_work}")
              list(APPEND work_of ${run_name}=${row_name}:${counts})
            endif()
          endforeach()
        endforeach()
        list(APPEND recorded -- runs ${combined})
      endif()
      add_test(NAME page.recorded COMMAND ${page_test} recorded ${pages} ${recorded})
      # The committed page holds every stop of six runs, and other compilers
      # and flags stop gdb on other lines: only a build like the default
      # preset's makes it.
      if(SORTOWANIE_BUILD_INDEPENDENT AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS STREQUAL "")
        add_test(NAME page.docs COMMAND ${page_test} same ${pages} runs ${PROJECT_SOURCE_DIR}/docs/sortowanie.html)
        set_tests_properties(page.docs PROPERTIES FIXTURES_REQUIRED page)
        add_test(NAME page.size-one COMMAND ${size_check} ${pages}/built-in.html=400000)
        set_tests_properties(page.size-one PROPERTIES FIXTURES_REQUIRED page)
      endif()
      add_test(NAME page.oracle COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page/oracle.mjs ${pages} ${names})
      set_tests_properties(page.recorded PROPERTIES FIXTURES_SETUP page TIMEOUT 180)
      set_tests_properties(page.oracle PROPERTIES FIXTURES_REQUIRED page TIMEOUT 60)
      starts(page.recorded sortowanie)
      if(SORTOWANIE_BUILD_INDEPENDENT)
        starts(page.recorded page-markup)
        starts(page.recorded page-output)
        foreach(row sorted reversed equal duplicates extremes)
          starts(page.recorded sort-${row})
        endforeach()
        if(TARGET learner-lost)
          starts(page.recorded learner-lost)
        endif()
      endif()
      list(APPEND traced page.recorded)

      if(browser_tests)
        find_program(CHROMIUM NAMES chromium chromium-browser)
        find_program(CHROMEDRIVER chromedriver)
        find_program(FC_LIST fc-list)
        execute_process(COMMAND ${PYTHON3} -c "import selenium" RESULT_VARIABLE selenium OUTPUT_QUIET ERROR_QUIET)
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
        if(missing)
          list(POP_BACK missing last)
          set(were "was")
          if(missing)
            list(JOIN missing ", " others)
            set(last "${others} and ${last}")
            set(were "were")
          endif()
          list(JOIN browser_tests ", " tests_left)
          string(CONCAT said "${last} ${were} not found: the browser tests of the page (${tests_left}) are left out; "
                             "apt-get install --no-install-recommends chromium chromium-driver python3-selenium fontconfig fonts-dejavu-core")
          left_out("${said}")
        else()
          set(browser ${CHROMIUM} ${CHROMEDRIVER})
          if(SORTOWANIE_BUILD_INDEPENDENT)
            add_test(NAME page.steps COMMAND ${page_test} steps ${pages} built-in ${browser})
            add_test(NAME page.controls
              COMMAND ${page_test} controls ${pages} built-in ${browser} ${built_in_work} ${CMAKE_CURRENT_SOURCE_DIR}/output.bin)
            add_test(NAME page.quiet COMMAND ${page_test} quiet ${pages} built-in ${browser})
            add_test(NAME page.markup COMMAND ${page_test} markup ${pages} markup ${browser} "${markup}")
            add_test(NAME page.output COMMAND ${page_test} output ${pages} output ${browser} "${markup}")
            add_test(NAME page.fit COMMAND ${page_test} fit ${pages} ${browser} built-in extremes)
            add_test(NAME page.access COMMAND ${page_test} access ${pages} built-in ${browser})
            add_test(NAME page.plain COMMAND ${page_test} plain ${pages} built-in ${browser})
            add_test(NAME page.result COMMAND ${page_test} result ${pages} built-in ${browser})
            if(TARGET learner-lost)
              add_test(NAME page.fault COMMAND ${page_test} fault ${pages} lost ${browser})
            endif()
            add_test(NAME page.questions COMMAND ${page_test} questions ${pages} ${browser} built-in extremes ${no_pass})
            add_test(NAME page.runs COMMAND ${page_test} runs ${pages} runs ${browser} ${work_of})
            add_test(NAME page.panel COMMAND ${page_test} panel ${pages} runs ${browser} ${work_of})
            # After pass 1 of the built-in data only 121 is where it stays;
            # after pass 2 all six are (-23 2 34 98 99 121), and stay.
            add_test(NAME page.ticks COMMAND ${page_test} ticks ${pages} built-in ${browser} 1,6,6)
            add_test(NAME page.forced COMMAND ${page_test} forced ${pages} built-in ${browser})
            add_test(NAME page.print COMMAND ${page_test} print ${pages} built-in ${browser})
            # The page's own runs of main.cpp, of the extremes' numbers and
            # of learners' programs, against their recordings.
            set(own_runs)
            if(TARGET learner-lost)
              set(own_runs lost=${CMAKE_CURRENT_SOURCE_DIR}/learners/lost.cpp
                           endless=${CMAKE_CURRENT_SOURCE_DIR}/learners/print-loop-endless.cpp)
            endif()
            add_test(NAME page.own COMMAND ${page_test} own ${pages} built-in ${browser} extremes ${own_runs})
            list(APPEND browser_tests page.own)
            # The markup run's source has a line more than the first run's.
            add_test(NAME page.file COMMAND ${page_test} file ${pages} runs ${browser} markup)
            # axe-core comes from npm, at the version that package-lock.json
            # pins: npm ci, in the top folder.
            # It runs in Chromium here, driven by puppeteer-core as in Firefox
            # below.
            set(axe ${PROJECT_SOURCE_DIR}/node_modules/axe-core/axe.min.js)
            if(EXISTS ${axe} AND EXISTS ${PROJECT_SOURCE_DIR}/node_modules/puppeteer-core/package.json)
              add_test(NAME page.axe
                COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page/axe.mjs chrome ${CHROMIUM} ${pages}/built-in.html ${axe})
              list(APPEND browser_tests page.axe)
            else()
              left_out("axe-core or puppeteer-core was not found in node_modules: the test of the page's accessibility (page.axe) is left out; npm ci, in the top folder, installs them")
            endif()
          endif()
          # A browser command may take up to 60 s on a busy machine before
          # the test says which one hung.
          set_tests_properties(${browser_tests} PROPERTIES FIXTURES_REQUIRED page TIMEOUT 300)
        endif()
      endif()
    endif()
  endif()
endif()

# The page's behaviour in Firefox ESR as well, driven by puppeteer-core
# over WebDriver BiDi (the tests above hold it in Chromium): what no
# compiler changes, so in the dev build alone. puppeteer-core comes from
# npm, at the version that package-lock.json pins: npm ci.
if(SORTOWANIE_BUILD_INDEPENDENT AND PYTHON3 AND GDB)
  find_program(FIREFOX NAMES firefox-esr firefox)
  set(missing)
  if(NOT NODE)
    list(APPEND missing "node (apt-get install nodejs)")
  endif()
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/node_modules/puppeteer-core/package.json)
    list(APPEND missing "puppeteer-core (npm ci, in the top folder)")
  endif()
  if(NOT FIREFOX)
    list(APPEND missing "Firefox ESR (apt-get install firefox-esr)")
  endif()
  if(missing)
    list(JOIN missing ", " missing)
    set(said "the test of the page in Firefox (page.engine.firefox) is left out, for want of ${missing}")
    left_out("${said}")
  else()
    add_test(NAME page.engine.firefox
      COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page/engines.mjs firefox ${FIREFOX} ${pages}/built-in.html)
    set_tests_properties(page.engine.firefox PROPERTIES FIXTURES_REQUIRED page TIMEOUT 300)
    set(axe ${PROJECT_SOURCE_DIR}/node_modules/axe-core/axe.min.js)
    if(EXISTS ${axe})
      add_test(NAME page.axe.firefox
        COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page/axe.mjs firefox ${FIREFOX} ${pages}/built-in.html ${axe})
      set_tests_properties(page.axe.firefox PROPERTIES FIXTURES_REQUIRED page TIMEOUT 300)
    else()
      left_out("axe-core was not found in node_modules: the test of the page's accessibility in Firefox (page.axe.firefox) is left out; npm ci, in the top folder, installs it")
    endif()
  endif()
endif()

# Every step of every run of the page of six, and of the learner's run that
# loses a number, with its fault's note, plain and with its questions,
# before and after each answer, in the windows from 360 by 640 px to 1300
# by 800 px and at 200 %: the line, the array's cells, the step's sentence
# and the way on in view together, in Firefox and in Chromium, each driven
# by puppeteer-core over WebDriver BiDi.
if(SORTOWANIE_BUILD_INDEPENDENT AND PYTHON3 AND GDB AND NODE
   AND EXISTS ${PROJECT_SOURCE_DIR}/node_modules/puppeteer-core/package.json)
  find_program(CHROMIUM NAMES chromium chromium-browser)
  set(walk ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page/walk.mjs)
  set(walked ${pages}/runs.html)
  if(TARGET learner-lost)
    list(APPEND walked ${pages}/lost.html)
  endif()
  foreach(engine firefox chromium)
    if(engine STREQUAL "firefox")
      set(program ${FIREFOX})
      set(named firefox)
    else()
      set(program ${CHROMIUM})
      set(named chrome)
    endif()
    if(program)
      add_test(NAME page.walk.${engine} COMMAND ${walk} ${named} ${program} ${walked})
      # The questions by Tab, Enter and T alone, the focus never on the
      # way back.
      add_test(NAME page.keys.${engine}
        COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page/keys.mjs ${named} ${program} ${pages}/built-in.html)
      set_tests_properties(page.walk.${engine} page.keys.${engine} PROPERTIES FIXTURES_REQUIRED page TIMEOUT 300)
    else()
      left_out("${engine} was not found: the walk of the page in it and its keys (page.walk.${engine}, page.keys.${engine}) are left out")
    endif()
  endforeach()
endif()
