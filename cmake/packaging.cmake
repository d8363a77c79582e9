# The package: one folder holding the stripped program, its source, the
# page that steps through its run, and the guide for the people who run
# it, from which the program runs as it is. A ZIP for Windows, a tarball
# elsewhere.
install(TARGETS sortowanie RUNTIME DESTINATION .)
install(FILES docs/sortowanie.html DESTINATION .)
if(WIN32)
  # Notepad before Windows 10 shows a file without carriage returns as one
  # long line. main.cpp holds no @NAME@ for @ONLY to replace.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS main.cpp)
  file(READ main.cpp source)
  file(CONFIGURE OUTPUT main.cpp CONTENT "${source}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/main.cpp DESTINATION .)
else()
  install(FILES main.cpp DESTINATION .)
endif()
if(WIN32)
  # Notepad before Windows 10 shows a file without carriage returns as one
  # long line, and may take UTF-8 for the ANSI code page unless a byte-order
  # mark says what it is. Of the guide's text, @ONLY would replace only the
  # form @NAME@, which it does not hold.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS PRZECZYTAJ.txt)
  file(READ PRZECZYTAJ.txt guide)
  string(ASCII 239 187 191 byte_order_mark)
  file(CONFIGURE OUTPUT PRZECZYTAJ.txt CONTENT "${byte_order_mark}${guide}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/PRZECZYTAJ.txt DESTINATION .)
else()
  install(FILES PRZECZYTAJ.txt DESTINATION .)
endif()

# Every entry of the package carries the time of the commit it is built
# from, so that the same commit gives the same bytes whenever it is built.
# SOURCE_DATE_EPOCH, when set, wins, whether it is set for configuring or
# for cpack; a source tree that is not a git checkout of its own gets
# 1980-01-01, the earliest time a ZIP can hold.
set(SORTOWANIE_SOURCE_DATE_EPOCH 315532800)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SORTOWANIE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  find_package(Git QUIET)
  if(Git_FOUND)
    # git refuses a checkout that another user owns, as when root builds a
    # user's clone, unless told that the folder is safe. Reading the time of
    # its last commit is.
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} -c safe.directory=${source} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_VARIABLE git_error ERROR_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_failed)
    if(git_failed)
      message(WARNING "git cannot read the time of the last commit, so the packages get "
                      "1980-01-01 instead and other bytes than the commit gives: ${git_error}")
    else()
      set(SORTOWANIE_SOURCE_DATE_EPOCH "${commit_time}")
    endif()
  else()
    message(WARNING "git was not found, so the packages get 1980-01-01 instead of the time "
                    "of the last commit, and other bytes than the commit gives")
  endif()
endif()
if(NOT SORTOWANIE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not '${SORTOWANIE_SOURCE_DATE_EPOCH}'")
endif()

# cpack reads the time stamp from its environment, where a SOURCE_DATE_EPOCH
# of cpack's own wins over the configured one. A ZIP records local time, so
# the time zone is fixed as well.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackEnvironment.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @SORTOWANIE_SOURCE_DATE_EPOCH@)
elseif(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not '$ENV{SOURCE_DATE_EPOCH}'")
endif()
set(ENV{TZ} UTC0)
]])

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
