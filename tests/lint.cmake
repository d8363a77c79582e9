if(SORTOWANIE_BUILD_INDEPENDENT)
  find_program(CLANG_FORMAT clang-format REQUIRED)
  find_program(SHELLCHECK shellcheck REQUIRED)
  find_program(SHFMT shfmt REQUIRED)
  add_test(NAME lint.format
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${PROJECT_SOURCE_DIR}/main.cpp)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/*.sh ${PROJECT_SOURCE_DIR}/bench/*.sh ${PROJECT_SOURCE_DIR}/tools/*.sh)
  set(tools trace picture page record)
  list(TRANSFORM tools PREPEND ${PROJECT_SOURCE_DIR}/tools/)
  list(APPEND scripts ${PROJECT_SOURCE_DIR}/.ci/run ${tools})
  # -x follows the tools into tools/record.sh, which they all source, and it
  # and the tests into tools/common.sh.
  add_test(NAME lint.shellcheck COMMAND ${SHELLCHECK} -x ${scripts})
  # Two spaces to an indent, a case's patterns indented within it.
  add_test(NAME lint.shfmt COMMAND ${SHFMT} -d -i 2 -ci ${scripts})
endif()
