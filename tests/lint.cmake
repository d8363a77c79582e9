if(SORTOWANIE_BUILD_INDEPENDENT)
  find_program(CLANG_FORMAT clang-format REQUIRED)
  find_program(SHELLCHECK shellcheck REQUIRED)
  find_program(SHFMT shfmt REQUIRED)
  find_program(BLACK black REQUIRED)
  find_program(PYFLAKES3 pyflakes3 REQUIRED)
  add_test(NAME lint.format
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${PROJECT_SOURCE_DIR}/main.cpp)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/*.sh ${PROJECT_SOURCE_DIR}/bench/*.sh ${PROJECT_SOURCE_DIR}/tools/*.sh)
  set(tools trace picture page record remake)
  list(TRANSFORM tools PREPEND ${PROJECT_SOURCE_DIR}/tools/)
  list(APPEND scripts ${PROJECT_SOURCE_DIR}/.ci/run ${tools})
  # -x follows the tools into tools/record.sh, which they all source, and it
  # and the tests into tools/common.sh.
  add_test(NAME lint.shellcheck COMMAND ${SHELLCHECK} -x ${scripts})
  # Two spaces to an indent, a case's patterns indented within it.
  add_test(NAME lint.shfmt COMMAND ${SHFMT} -d -i 2 -ci ${scripts})
  # black with the settings of pyproject.toml, and pyflakes even when black
  # fails, so that one run shows both.
  file(GLOB_RECURSE python CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.py ${PROJECT_SOURCE_DIR}/tests/*.py)
  add_test(NAME lint.python
    COMMAND ${BASH} -c "\"$0\" --check --diff --quiet --config \"$2\" \"\${@:3}\"; formatted=$?; \"$1\" \"\${@:3}\" && exit \"$formatted\""
            ${BLACK} ${PYFLAKES3} ${PROJECT_SOURCE_DIR}/pyproject.toml ${python})
  # The JavaScript and the CSS: as Prettier writes them with .prettierrc.json,
  # and ESLint's recommended rules with eslint.config.mjs, both from
  # node_modules at the versions that package-lock.json pins.
  file(GLOB_RECURSE javascript CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tools/*.mjs ${PROJECT_SOURCE_DIR}/tools/*.js
    ${PROJECT_SOURCE_DIR}/tests/*.mjs ${PROJECT_SOURCE_DIR}/tests/*.js
    ${PROJECT_SOURCE_DIR}/bench/*.mjs ${PROJECT_SOURCE_DIR}/bench/*.js)
  file(GLOB top_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*.mjs)
  list(APPEND javascript ${top_scripts})
  file(GLOB_RECURSE styles CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.css ${PROJECT_SOURCE_DIR}/tests/*.css)
  set(modules ${PROJECT_SOURCE_DIR}/node_modules)
  if(NODE AND EXISTS ${modules}/prettier/package.json AND EXISTS ${modules}/eslint/package.json
     AND EXISTS ${modules}/@eslint/js/package.json AND EXISTS ${modules}/globals/package.json)
    set(lint ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/lint-check.mjs)
    add_test(NAME lint.prettier COMMAND ${lint} prettier ${javascript} ${styles})
    add_test(NAME lint.eslint COMMAND ${lint} eslint ${javascript})
  elseif(NOT NODE)
    left_out("node was not found: lint.prettier and lint.eslint are left out; apt-get install nodejs")
  else()
    left_out("lint.prettier and lint.eslint are left out: node_modules lacks Prettier or ESLint (PUPPETEER_SKIP_DOWNLOAD=1 npm ci)")
  endif()
endif()
