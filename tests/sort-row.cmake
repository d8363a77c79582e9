# One row of the table of sort tests, read and checked:
#
#   name | six numbers | the same six in ascending order | passes comparisons exchanges
#
# sort_row(ROW PREFIX) sets PREFIX_name, PREFIX_unsorted, PREFIX_sorted and
# PREFIX_work, the numbers separated by single spaces. A row not of that form
# stops configuring with one message that names the row and its fault, rather
# than a test that later blames the program.
#
# Run as a script, cmake -DROW=... -P sort-row.cmake checks the one row ROW.

function(sort_row row prefix)
  string(REPLACE "|" ";" fields "${row}")
  list(TRANSFORM fields STRIP)
  list(LENGTH fields columns)
  if(NOT columns EQUAL 4)
    message(FATAL_ERROR "sort table: the row '${row}' has ${columns} columns, expected 4: "
                        "name | unsorted | sorted | passes comparisons exchanges")
  endif()
  list(GET fields 0 name)
  if(NOT name MATCHES "^[a-z0-9-]+$")
    message(FATAL_ERROR "sort table: the row '${row}' is named '${name}', "
                        "expected lower-case letters, digits and hyphens")
  endif()

  # Each number as C++ reads the initialiser and the program writes it back:
  # no leading zero (010 would be octal), no plus sign, no -0.
  set(column_names unsorted sorted)
  set(column_indices 1 2)
  foreach(column index IN ZIP_LISTS column_names column_indices)
    list(GET fields ${index} text)
    string(REGEX MATCHALL "[^ \t]+" numbers "${text}")
    list(LENGTH numbers count)
    if(NOT count EQUAL 6)
      message(FATAL_ERROR "sort table, row '${name}': the ${column} column holds ${count} numbers, expected 6")
    endif()
    foreach(number IN LISTS numbers)
      string(LENGTH "${number}" digits)
      if(NOT number MATCHES "^(0|-?[1-9][0-9]*)$" OR digits GREATER 11
         OR number LESS -2147483648 OR number GREATER 2147483647)
        message(FATAL_ERROR "sort table, row '${name}': '${number}' is not a signed 32-bit number "
                            "written as the program writes it (-2147483648 to 2147483647, no leading zero)")
      endif()
    endforeach()
    list(APPEND columns_read "${numbers}")
  endforeach()
  list(SUBLIST columns_read 0 6 unsorted)
  list(SUBLIST columns_read 6 6 sorted)

  foreach(n RANGE 4)
    math(EXPR next "${n} + 1")
    list(GET sorted ${n} left)
    list(GET sorted ${next} right)
    if(left GREATER right)
      message(FATAL_ERROR "sort table, row '${name}': the sorted column is not in ascending order: "
                          "${left} comes before ${right}")
    endif()
  endforeach()
  set(rest ${sorted})
  foreach(number IN LISTS unsorted)
    list(FIND rest "${number}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "sort table, row '${name}': the sorted column is not the unsorted one "
                          "in another order: ${number} is in the unsorted column more often")
    endif()
    list(REMOVE_AT rest ${at})
  endforeach()

  list(GET fields 3 work)
  if(NOT work MATCHES "^[0-9]+ +[0-9]+ +[0-9]+$")
    message(FATAL_ERROR "sort table, row '${name}': the work column is '${work}', "
                        "expected three counts: passes comparisons exchanges")
  endif()
  string(REGEX REPLACE " +" " " work "${work}")

  string(REPLACE ";" " " unsorted "${unsorted}")
  string(REPLACE ";" " " sorted "${sorted}")
  set(${prefix}_name ${name} PARENT_SCOPE)
  set(${prefix}_unsorted ${unsorted} PARENT_SCOPE)
  set(${prefix}_sorted ${sorted} PARENT_SCOPE)
  set(${prefix}_work ${work} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  sort_row("${ROW}" row)
endif()
