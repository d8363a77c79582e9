if(SORTOWANIE_BUILD_INDEPENDENT)
  find_program(CLANG_FORMAT clang-format REQUIRED)
  find_program(SHELLCHECK shellcheck REQUIRED)
  add_test(NAME lint.format
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${PROJECT_SOURCE_DIR}/main.cpp)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.sh ${PROJECT_SOURCE_DIR}/bench/*.sh)
  # -x follows the tools into tools/record.sh, which they all source.
  set(tools trace picture page record record.sh)
  list(TRANSFORM tools PREPEND ${PROJECT_SOURCE_DIR}/tools/)
  add_test(NAME lint.shellcheck
    COMMAND ${SHELLCHECK} -x ${scripts} ${PROJECT_SOURCE_DIR}/.ci/run ${tools})
endif()

