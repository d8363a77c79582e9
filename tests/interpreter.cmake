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
endif()
