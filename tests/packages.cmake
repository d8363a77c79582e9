# What ships: the static executable, its Windows resources, and the package
# that holds it.

# The version resource and the manifest of the Windows executable, read
# back by the cross binutils' windres, here and from the package.
if(WIN32)
  set(resources ${CMAKE_RC_COMPILER} ${PROJECT_VERSION})
  find_program(XMLLINT xmllint)
  if(XMLLINT)
    list(APPEND resources ${XMLLINT})
  else()
    left_out("xmllint was not found: resources leaves out its check that the manifest is well-formed XML; apt-get install libxml2-utils")
  endif()
  add_test(NAME resources
    COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/resources-test.sh $<TARGET_FILE:sortowanie> ${resources})
endif()

# What ships: the static executable, and the package that holds it.
if(SORTOWANIE_STATIC)
  if(WIN32)
    add_test(NAME self-contained
      COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/self-contained.sh pe $<TARGET_FILE:sortowanie> ${CMAKE_OBJDUMP})
    set(preset windows)
    set(max_size 1048576)
  else()
    add_test(NAME self-contained
      COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/self-contained.sh elf $<TARGET_FILE:sortowanie>)
    set(preset release)
    set(max_size 0)
  endif()
  set(package ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/package-test.sh ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR})
  add_test(NAME package
    COMMAND ${package} contents ${CMAKE_NM} ${max_size} PRZECZYTAJ.txt ${expected}
            ${PROJECT_SOURCE_DIR}/docs/sortowanie.html ${PROJECT_SOURCE_DIR}/main.cpp ${resources}
            -- ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/program-test.sh run ${expected} ${eol} null file 0 -- ${runner})
  add_test(NAME package.reproducible
    COMMAND ${package} reproducible ${PROJECT_SOURCE_DIR} ${preset} ${SORTOWANIE_SOURCE_DATE_EPOCH}
            $<TARGET_FILE_NAME:sortowanie>)
  # Any time but the configured one; a ZIP holds even seconds only.
  add_test(NAME package.dated
    COMMAND ${package} dated 1700000000)
  set_tests_properties(package package.dated PROPERTIES TIMEOUT 60)
  set_tests_properties(package PROPERTIES FIXTURES_REQUIRED ends-in-time)
  set_tests_properties(package.reproducible PROPERTIES TIMEOUT 300)
endif()
