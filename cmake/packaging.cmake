# The package: one folder holding the stripped program and the guide for
# the people who run it, from which the program runs as it is. A ZIP for
# Windows, a tarball elsewhere. The guide gets the version filled in, and
# on Windows carriage returns too: Notepad before Windows 10 shows a file
# without them as one long line.
install(TARGETS sortowanie RUNTIME DESTINATION .)
if(WIN32)
  set(newlines CRLF)
else()
  set(newlines LF)
endif()
configure_file(PRZECZYTAJ.txt.in PRZECZYTAJ.txt @ONLY NEWLINE_STYLE ${newlines})
install(FILES ${PROJECT_BINARY_DIR}/PRZECZYTAJ.txt DESTINATION .)

# Every entry of the package carries the time of the commit it is built
# from, so that the same commit gives the same bytes whenever it is built.
# SOURCE_DATE_EPOCH, when set, wins; a source tree that is not a git
# checkout of its own gets 1980-01-01, the earliest time a ZIP can hold.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SORTOWANIE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(SORTOWANIE_SOURCE_DATE_EPOCH 315532800)
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
    if(NOT failed AND top)
      file(REAL_PATH "${top}" top)
    endif()
    if(NOT failed AND top STREQUAL source)
      execute_process(
        COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE SORTOWANIE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
endif()
if(NOT SORTOWANIE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not '${SORTOWANIE_SOURCE_DATE_EPOCH}'")
endif()

# cpack reads the time stamp from its environment. A ZIP records local time,
# so the time zone is fixed as well.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackEnvironment.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
  CONTENT "set(ENV{SOURCE_DATE_EPOCH} @SORTOWANIE_SOURCE_DATE_EPOCH@)\nset(ENV{TZ} UTC0)\n" @ONLY)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
