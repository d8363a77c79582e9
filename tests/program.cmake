# The program as a user runs it: its output with each standard input and
# output a user may give it, its builds with other data, and its reads and
# writes.

# The program's output with each standard input and output a user may give
# it, and with arguments, which it ignores.
#            name               target     mode stdin  stdout status
program_test(output             sortowanie run  null   file   0)
program_test(stdin.empty-file   sortowanie run  empty  file   0)
program_test(stdin.closed       sortowanie run  closed file   0)
program_test(stdin.typed-line   sortowanie run  line   file   0)
program_test(stdin.one-char     sortowanie run  char   file   0)
program_test(arguments          sortowanie run  null   file   0 ARGS a --help "z spacją" -)
program_test(stdout.closed      sortowanie run  null   closed 1)
program_test(stdout.full        sortowanie run  null   full   1)
program_test(live               sortowanie live)

# The sort on other data: main.cpp built again with only the initialiser of
# tablica replaced, whatever the numbers it holds now.
foreach(row IN LISTS sorts)
  sort_row("${row}" row)
  string(REPLACE " " ";" data "${row_unsorted}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/sort-${row_name}.cpp)
  sortowanie_source_with(${file} "${data}")
  sortowanie_program(sort-${row_name} ${file})
  program_test(sort.${row_name} sort-${row_name} sort "${row_unsorted}" "${row_sorted}")
endforeach()

if(NOT CMAKE_CROSSCOMPILING)
  find_program(STRACE strace)
  if(STRACE)
    program_test(syscalls sortowanie syscalls)
    list(APPEND traced syscalls)
  else()
    left_out("strace was not found: syscalls, which counts the program's reads and writes, is left out; apt-get install strace")
  endif()
endif()
