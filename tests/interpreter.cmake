# The page's own run of a program (tools/aids/machine.mjs) held to the
# recording that gdb makes of its build, step for step, by
# agreement-check.mjs: the stops follow g++'s line table, so only the dev
# build, a g++ one, checks them, as it checks the learners' counts that
# depend on it.
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_BUILD_TYPE STREQUAL "Debug" AND SORTOWANIE_BUILD_INDEPENDENT
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND GDB AND NODE)
  # The test interpreter.NAME: the build TARGET of SOURCE, and the numbers
  # on its standard input, if any.
  function(agreement name target source)
    add_test(NAME interpreter.${name}
      COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/agreement-check.mjs ${source} $<TARGET_FILE:${target}> ${ARGN})
    set_tests_properties(interpreter.${name} PROPERTIES TIMEOUT 180)
    set(traced ${traced} interpreter.${name} PARENT_SCOPE)
  endfunction()
  agreement(main sortowanie ${PROJECT_SOURCE_DIR}/main.cpp)
  # Every learner's program, with the numbers its row gives it.
  foreach(row IN LISTS learners)
    string(REGEX MATCH "^[^ |]+" name "${row}")
    string(REGEX MATCH "[^|]*$" input "${row}")
    separate_arguments(input UNIX_COMMAND "${input}")
    list(REMOVE_ITEM input -)
    agreement(learner.${name} learner-${name} ${CMAKE_CURRENT_SOURCE_DIR}/learners/${name}.cpp ${input})
  endforeach()
  # The program that reads six numbers, given three: its reads at the end
  # of the input leave the rest of the array as it was, until the page
  # stops at the first cell read without a value.
  if(TARGET learner-numbers-read)
    agreement(learner.numbers-read.too-few learner-numbers-read ${CMAKE_CURRENT_SOURCE_DIR}/learners/numbers-read.cpp 1 2 3)
  endif()
  # The four faults of the recording's tests, where main.cpp has what they
  # change.
  foreach(name lost unsorted endless outside)
    if(TARGET fault-${name})
      agreement(fault.${name} fault-${name} ${CMAKE_CURRENT_BINARY_DIR}/fault-${name}.cpp)
    endif()
  endforeach()
  # main.cpp built with each data set of the sort table.
  foreach(row IN LISTS sorts)
    sort_row("${row}" row)
    agreement(sort.${row_name} sort-${row_name} ${CMAKE_CURRENT_BINARY_DIR}/sort-${row_name}.cpp)
  endforeach()
  # Programs of the tests' own, for what the tables above leave out: the
  # integer types and their wraparound, functions with references and
  # arrays, input, and the faults that the page stops at (a value read
  # before it has one, signed overflow, division by zero).
  #   name        numbers on standard input
  set(own
    "types     "
    "functions "
    "calls     "
    "arrays     7 5"
    "loops      5 1 -2 4 3 5"
    "chains    "
    "jumps     "
    "sums      "
    "input      5 -3 7"
    "unset     "
    "overflow  "
    "zero      ")
  foreach(row IN LISTS own)
    separate_arguments(row UNIX_COMMAND "${row}")
    list(POP_FRONT row name)
    sortowanie_program(interpreter-${name} ${CMAKE_CURRENT_SOURCE_DIR}/interpreter/${name}.cpp)
    agreement(own.${name} interpreter-${name} ${CMAKE_CURRENT_SOURCE_DIR}/interpreter/${name}.cpp ${row})
  endforeach()
endif()
