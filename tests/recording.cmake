# The recording of the run under gdb, and the trace and the picture made
# from it; what the tools refuse, and how they end without gdb or on an
# interrupt.

# The counts of each row of the sort table, from the recording of its build.
if(GDB AND NODE)
  foreach(row IN LISTS sorts)
    sort_row("${row}" row)
    separate_arguments(work UNIX_COMMAND "${row_work}")
    trace_test(work.${row_name} sort-${row_name} work ${NODE} ${row_name} ${work})
    list(APPEND traced work.${row_name})
  endforeach()
endif()

if(NOT CMAKE_CROSSCOMPILING)
  if(GDB)
    if(NODE)
      trace_test(work.built-in sortowanie work ${NODE} built-in ${built_in_work})
      list(APPEND traced work.built-in)
      # The exchange written out by hand, through a temporary, is the same
      # exchange: the recording sees tablica change, not the statement; and
      # the page tells it cell by cell.
      sortowanie_source_variant(${CMAKE_CURRENT_BINARY_DIR}/swap-by-hand.cpp
        "std::swap\\(tablica\\[licznik\\],[ \t]*tablica\\[licznik \\+ 1\\]\\);"
        "std::int32_t pomocnicza = tablica[licznik];\n                tablica[licznik] = tablica[licznik + 1];\n                tablica[licznik + 1] = pomocnicza;"
        found)
      if(found)
        sortowanie_program(swap-by-hand ${CMAKE_CURRENT_BINARY_DIR}/swap-by-hand.cpp)
        trace_test(work.swap-by-hand swap-by-hand work ${NODE} built-in ${built_in_work})
        trace_test(page.swap-by-hand swap-by-hand shown ${NODE} by-hand pomocnicza)
        list(APPEND traced work.swap-by-hand page.swap-by-hand)
      else()
        left_out("main.cpp has no std::swap of two neighbours: work.swap-by-hand and page.swap-by-hand, of an exchange written by hand, are left out" SOURCE)
      endif()

      # A reference and a pointer to cells of tablica, which the page shows
      # as the values they stand for.
      sortowanie_source_variant(${CMAKE_CURRENT_BINARY_DIR}/aliases.cpp
        "\n    std::cout"
        "\n    [[maybe_unused]] std::int32_t &pierwsza = tablica[0];\n    [[maybe_unused]] std::int32_t *ostatnia = &tablica[5];\n    std::cout"
        found)
      if(found)
        sortowanie_program(aliases ${CMAKE_CURRENT_BINARY_DIR}/aliases.cpp)
        trace_test(page.aliases aliases shown ${NODE} aliases 5)
        list(APPEND traced page.aliases)
      else()
        left_out("main.cpp has no std::cout in main: page.aliases, of a reference and a pointer, is left out" SOURCE)
      endif()

      # A learner's faults, each in a build of main.cpp of its own: the
      # tools show the run and name the fault, of the kind given, at its
      # step, in the words given and with the line to change, the one where
      # the change was made (for a line taken out, the line before it); and
      # the check of the recording fails on it, saying what is given last.
      # Two of these builds never end or read outside tablica when run on
      # their own, so no test starts them but under gdb, which stops them in
      # time.
      function(fault_test name regex replacement kind)
        set(file ${CMAKE_CURRENT_BINARY_DIR}/fault-${name}.cpp)
        sortowanie_source_variant(${file} "${regex}" "${replacement}" found)
        if(NOT found)
          left_out("main.cpp has no '${regex}': fault.${name}, of that fault, is left out" SOURCE)
          return()
        endif()
        file(READ ${PROJECT_SOURCE_DIR}/main.cpp source)
        string(REGEX MATCH "${regex}" matched "${source}")
        string(FIND "${source}" "${matched}" at)
        string(SUBSTRING "${source}" 0 ${at} before)
        string(REGEX MATCHALL "\n" ends "${before}")
        list(LENGTH ends line)
        math(EXPR line "${line} + 1")
        sortowanie_program(fault-${name} ${file})
        add_test(NAME fault.${name}
          COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/trace-test.sh faulty ${NODE} ${kind} ${line} ${ARGN}
                  -- $<TARGET_FILE:fault-${name}>)
        set_tests_properties(fault.${name} PROPERTIES TIMEOUT 180)
        set(traced ${traced} fault.${name} PARENT_SCOPE)
      endfunction()
      fault_test(lost
        "std::swap\\(tablica\\[licznik\\],[ \t]*tablica\\[licznik \\+ 1\\]\\);"
        "tablica[licznik] = tablica[licznik + 1];\n                tablica[licznik + 1] = tablica[licznik];"
        lost "zniknęła z tablicy" "loses a value")
      fault_test(unsorted "licznik <= 4" "licznik <= 3" unsorted "nie posortował liczb rosnąco" "not sorted")
      # Without the line that sets the flag to false, the fault names the
      # line missing, and not one that is there.
      fault_test(endless "\n[ \t]*czyKolejnyPrzebieg = false;" ""
        endless "Brakuje instrukcji czyKolejnyPrzebieg = false" "does not end")
      fault_test(outside "licznik <= 4" "licznik <= 5" outside "sięgnęłaby po komórkę tablica[6]" "would index tablica[6]")
      trace_test(trace.built-in sortowanie fixture ${CMAKE_CURRENT_SOURCE_DIR}/trace.txt)
      trace_test(picture sortowanie view picture ${PROJECT_SOURCE_DIR}/docs/sortowanie.svg)
      list(APPEND traced trace.built-in picture)
    else()
      set(views_left "work.*, fault.*, trace.built-in, picture, page.swap-by-hand, page.aliases")
      if(SORTOWANIE_BUILD_INDEPENDENT)
        string(APPEND views_left ", page.lists")
      endif()
      left_out("node was not found: the tests that make views of a recording (${views_left}) are left out; apt-get install nodejs")
    endif()

    # What the tools refuse, each in one line that says why, before they
    # build or write anything.
    sortowanie_program(no-debug-information ${PROJECT_SOURCE_DIR}/main.cpp)
    target_compile_options(no-debug-information PRIVATE -g0)
    sortowanie_program(optimised ${PROJECT_SOURCE_DIR}/main.cpp)
    target_compile_options(optimised PRIVATE -O2)
    function(refused name target text)
      trace_test(refused.${name} ${target} refused ${text} ${ARGN})
      list(APPEND traced refused.${name})
      set(traced ${traced} PARENT_SCOPE)
    endfunction()
    # What these two find depends on the debug information that each
    # compiler writes, so every build runs them.
    #       name            target                  what it says                         the tool and its arguments
    refused(no-debug-info   no-debug-information    "bez informacji dla debugera"        trace PROGRAM)
    refused(optimised       optimised               "nagraj program zbudowany bez optymalizacji" trace PROGRAM)
    if(SORTOWANIE_BUILD_INDEPENDENT)
      # The tools refuse these before they record anything, or, for bash,
      # on bash's own debug information; trace.interrupt stops a gdb of its
      # own that records nothing: no compiler changes what any of them shows.
      refused(folder          sortowanie            "jest folderem, a nie programem"     trace ${CMAKE_CURRENT_BINARY_DIR})
      refused(not-main.cpp    sortowanie            "nie jest programem zbudowanym z main.cpp" trace ${BASH})
      refused(no-folder       sortowanie            "nie ma folderu '/nonexistent'"      picture /nonexistent/x.svg)
      refused(folder-given    sortowanie            "'/tmp' jest folderem: podaj plik do zapisania" page /tmp)
      refused(numbers-first   sortowanie            "'5' to liczba, a nie nazwa pliku"   page 5 4 3 2 1 0)
      refused(five-numbers    sortowanie            "trzeba podać sześć liczb, a podano 5" page x.html 1 2 3 4 5)
      refused(leading-zero    sortowanie            "'010' nie jest 32-bitową liczbą całkowitą" trace 1 2 3 4 5 010)
      refused(minus-zero      sortowanie            "'-0' nie jest 32-bitową liczbą całkowitą" picture x.svg -0 1 2 3 4 5)
      refused(too-big         sortowanie            "'2147483648' nie jest 32-bitową liczbą całkowitą" trace 1 2 2147483648 3 4 5)
      refused(plus-sign       sortowanie            "'+5' nie jest 32-bitową liczbą całkowitą" trace 1 2 3 4 +5 6)
      refused(one-number      sortowanie            "trzeba podać sześć liczb, a podano 1" trace 5)
      # A slip of the file name replaces nothing but a view the tools wrote.
      refused(source-given    sortowanie            "'main.cpp' nie kończy się na .html" page main.cpp)
      refused(other-ending    sortowanie            "'CMakeLists.txt' nie kończy się na .svg" picture CMakeLists.txt 5 4 3 2 1 0)
      refused(not-written     sortowanie            "nie jest plikiem zapisanym przez tools/page" page tools/aids/page/page.html)
      refused(other-svg       sortowanie            "nie jest plikiem zapisanym przez tools/picture" picture other.svg 5 4 3 2 1 0)
      refused(other-html      sortowanie            "nie jest plikiem zapisanym przez tools/page" page other.html PROGRAM)
      refused(other-runs      sortowanie            "nie jest plikiem zapisanym przez tools/page" page other.html "1 2 3 4 5 6" "6 5 4 3 2 1")
      refused(json-not-written sortowanie           "nie jest plikiem zapisanym przez tools/record" record CMakePresets.json)
      refused(commas          sortowanie            "oddzielone spacjami, nie przecinkami" trace 5,4,3,2,1,0)
      refused(no-such-file    sortowanie            "nie ma pliku '/nonexistent' do nagrania" trace /nonexistent)
      # Numbers go to the standard input of a program that reads them, and
      # the built-in one reads none.
      refused(numbers-not-read sortowanie           "nie czyta liczb z std::cin"         trace PROGRAM 5 4 3 2 1 0)
      foreach(tool trace page picture record remake)
        trace_test(help.${tool} sortowanie help ${tool})
      endforeach()
      # tools/trace builds the numbers given with g++ whatever this build's
      # compiler, so only the dev build's sort-descending, a g++ build too,
      # is the trace it should give.
      trace_test(trace.numbers sort-descending numbers 6 5 4 3 2 1)
      trace_test(trace.numbers-quoted sort-descending numbers "6 5 4 3 2 1")
      list(APPEND traced trace.numbers trace.numbers-quoted)
      # tools/page of two lists: one page of both runs, each with its own
      # numbers and the counts that the sort table gives them.
      if(NODE)
        set(lists)
        foreach(row IN LISTS sorts)
          sort_row("${row}" row)
          if(row_name STREQUAL "descending" OR row_name STREQUAL "duplicates")
            list(APPEND lists "${row_unsorted}" "${row_work}")
          endif()
        endforeach()
        add_test(NAME page.lists COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/trace-test.sh runs ${NODE} ${lists})
        set_tests_properties(page.lists PROPERTIES TIMEOUT 180)
      endif()
      trace_test(trace.interrupt sortowanie interrupt)
    endif()
  endif()
  # Without gdb, or with one that runs no Python, the tools stop before
  # they look at the program; and the committed picture is one file.
  if(SORTOWANIE_BUILD_INDEPENDENT)
    trace_test(trace.no-gdb sortowanie no-gdb missing)
    trace_test(trace.gdb-without-python sortowanie no-gdb without-python)
    find_program(RSVG_CONVERT rsvg-convert)
    if(RSVG_CONVERT)
      add_test(NAME picture.renders
        COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/trace-test.sh renders ${PROJECT_SOURCE_DIR}/docs/sortowanie.svg ${RSVG_CONVERT})
    else()
      left_out("rsvg-convert was not found: picture.renders, which renders docs/sortowanie.svg, is left out; apt-get install librsvg2-bin")
    endif()
  endif()
endif()

# The aids' modules on their own under node's test runner, with no gdb and
# no browser: each tests/aids/NAME.test.mjs is the test aids.NAME, whose
# failures are one line each.
if(SORTOWANIE_BUILD_INDEPENDENT)
  file(GLOB modules_tested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/aids/*.test.mjs)
  if(NODE)
    foreach(file IN LISTS modules_tested)
      get_filename_component(module ${file} NAME)
      string(REGEX REPLACE "\\.test\\.mjs$" "" module ${module})
      add_test(NAME aids.${module}
        COMMAND ${NODE} --test --test-reporter=${CMAKE_CURRENT_SOURCE_DIR}/aids/reporter.mjs ${file})
    endforeach()
  elseif(modules_tested)
    list(TRANSFORM modules_tested REPLACE "^.*/([^/]*)\\.test\\.mjs$" "aids.\\1")
    list(JOIN modules_tested ", " modules_tested)
    left_out("node was not found: the tests of the aids' modules (${modules_tested}) are left out; apt-get install nodejs")
  endif()
endif()
