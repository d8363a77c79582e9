# Learners' programs: each tests/learners/NAME.cpp is main.cpp as a learner
# might change it, built and recorded as the project's variants are, and
# learners-check.mjs holds the model of its run and every view of it to the
# facts of its row here, worked out from the C++ and its numbers.
#
# Columns: the name; the function that sorts, the comparison's line and its
# condition; the inner and the outer loop, each its line and kind (a
# do-while also the line that tests it); the flag, or "-"; the order; the
# passes, comparisons and exchanges; the faults, apart by "/", each its
# kind, the line it names, when it is told ("end", the last step; "after N",
# the step after line N first ran; "pass N", the end of pass N; "any") and
# what its words quote, in backticks; the numbers given on standard input.
#
# A sort that never ends is cut after the recording's most steps, so its
# passes and comparisons depend on where the compiler lets gdb stop: "g++"
# marks the counts that g++'s line table gives, which only the dev build, a
# g++ one, checks. Its exchanges end before the cut, so every build checks
# them. Stops by hand, in g++'s build: 19 before the sort; in each pass
# one at the while's test, one where the flag is set to false, if it is,
# and one at the for; two for each comparison (the if, then the for's
# increment and test), and two more where the condition holds (the
# exchange, the flag set to true).
set(learners
  # name              sort: line: comparison                                loops                      flag               order      work          faults                                                                       input
  "descending         | main 29: tablica[licznik] < tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | descending | 5 25 9      | -                                                                            | -"
  "operands-swapped   | main 29: tablica[licznik + 1] < tablica[licznik]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  # 3 1 3 2 5 4: from pass 3 on the numbers are 1 2 3 3 4 5, and 3 >= 3
  # puts true in the flag in every pass; no two cells change places in it.
  # 19 stops, 21 in pass 1, 17 in pass 2, 15 in each later one: 62 more
  # passes, then 13 stops of pass 65, with its 4 comparisons.
  "greater-or-equal   | main 29: tablica[licznik] >= tablica[licznik + 1]    | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | g++ 65 324 4 | endless 29 pass 3 `>=`                                                      | -"
  "counter-renamed    | main 29: tablica[i] > tablica[i + 1]                 | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  "array-renamed      | main 29: liczby[licznik] > liczby[licznik + 1]       | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  "flag-renamed       | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | zamieniono         | ascending  | 3 15 6      | -                                                                            | -"
  "all-renamed        | main 29: numbers[k] > numbers[k + 1]                 | 28 for, 26 while         | swapped            | ascending  | 3 15 6      | -                                                                            | -"
  "second-if          | main 32: tablica[licznik] > tablica[licznik + 1]     | 31 for, 29 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  # Each held condition writes the right cell's number into both: 99, 2
  # and 121 go in pass 1, and pass 2 finds -23 -23 2 2 98 98 in order.
  "lost               | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 2 10 0      | lost 30 after 30 `tablica[licznik] = tablica[licznik + 1]`                   | -"
  # Pass 3 finds -23 2 34 99 121 98 with nothing to exchange, never having
  # compared 121 and 98.
  "bound-too-small    | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 3 12 4      | unsorted 28 end `licznik <= 3` `tablica[4]` `tablica[5]`                     | -"
  # Pass 1 exchanges 4 times, and would compare tablica[5] with tablica[6].
  "bound-too-large    | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 1 5 4       | outside 28 end `licznik <= 5`                                                | -"
  # Sorted in pass 2, as main.cpp is; pass 3 is the first with nothing to
  # exchange. 19 stops, 20 in pass 1, 16 in pass 2, 12 in each later one:
  # 78 more passes, then 9 stops of pass 81, with its 3 comparisons.
  "flag-never-false   | main 28: tablica[licznik] > tablica[licznik + 1]     | 27 for, 26 while         | czyKolejnyPrzebieg | ascending  | g++ 81 403 6 | endless 26 pass 3 `czyKolejnyPrzebieg = false`                              | -"
  "swap-by-hand       | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  "two-cells          | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 2 2 1       | -                                                                            | -"
  "ten-cells          | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 8 72 26     | -                                                                            | -"
  "do-while           | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 do-while 34   | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  "no-braces          | main 28: tablica[licznik] > tablica[licznik + 1]     | 27 for, 25 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  # Always 5 passes, of 5, 4, 3, 2 and 1 comparisons.
  "nested-for         | main 27: tablica[j] > tablica[j + 1]                 | 26 for, 25 for           | -                  | ascending  | 5 15 6      | -                                                                            | -"
  # The print loop before the sort prints tablica[0] for ever.
  "print-loop-endless | main 29: tablica[licznik] > tablica[licznik + 1]     | 28 for, 26 while         | czyKolejnyPrzebieg | ascending  | 0 0 0       | endless 19 any                                                               | -"
  "swap-by-function   | main 36: tablica[licznik] > tablica[licznik + 1]     | 35 for, 33 while         | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  "sort-in-function   | sortuj 11: tablica[licznik] > tablica[licznik + 1]   | 10 for, 8 while          | czyKolejnyPrzebieg | ascending  | 3 15 6      | -                                                                            | -"
  # 7 3 -5 12 0 9: 4, 2 and 1 exchanges, then a pass with none.
  "numbers-read       | main 32: tablica[licznik] > tablica[licznik + 1]     | 31 for, 29 while         | czyKolejnyPrzebieg | ascending  | 4 20 7      | -                                                                            | 7 3 -5 12 0 9")

if(NOT CMAKE_CROSSCOMPILING AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  if(NOT GDB OR NOT NODE)
    left_out("gdb or node was not found: the tests of learners' programs (learner.*), which record them and make their views, are left out; apt-get install gdb nodejs")
    set(learners)
  endif()
  set(line_table)
  if(SORTOWANIE_BUILD_INDEPENDENT AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(line_table g++)
  endif()
  foreach(row IN LISTS learners)
    string(REGEX MATCH "^[^ |]+" name "${row}")
    sortowanie_program(learner-${name} ${CMAKE_CURRENT_SOURCE_DIR}/learners/${name}.cpp)
    add_test(NAME learner.${name}
      COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/learners-check.mjs "${row}" $<TARGET_FILE:learner-${name}> ${line_table})
    set_tests_properties(learner.${name} PROPERTIES TIMEOUT 180)
    if(name STREQUAL "print-loop-endless")
      # clang warns of the print loop that never changes its counter,
      # which is the fault this program is here for.
      target_compile_options(learner-${name} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wno-for-loop-analysis>)
    endif()
    list(APPEND traced learner.${name})
    # A build that never ends, or reads outside its array, runs under gdb
    # alone, which stops it in time.
    if(NOT row MATCHES "[|/] *(endless|outside) ")
      starts(learner.${name} learner-${name})
    endif()
  endforeach()
endif()
