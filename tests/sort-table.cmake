# The sort table's checks are CMake's alone, the same in every build.
if(SORTOWANIE_BUILD_INDEPENDENT)
  # A faulty row of the table stops configuring with a message that names the
  # row and its fault. CMake wraps a long message, so any space of the expected
  # message may be a line break as well.
  function(faulty_row name row message)
    add_test(NAME sort-table.${name}
      COMMAND ${CMAKE_COMMAND} -DROW=${row} -P ${CMAKE_CURRENT_SOURCE_DIR}/sort-row.cmake)
    string(REPLACE " " "[ \n]+" message "${message}")
    set_tests_properties(sort-table.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
  endfunction()
  #         name       row                                              message
  faulty_row(columns   "short | 1 2 3 4 5 6 | 1 2 3 4 5 6"                "'short [|] 1 2 3 4 5 6 [|] 1 2 3 4 5 6' has 3 columns, expected 4")
  faulty_row(five      "five | 1 2 3 4 5 | 1 2 3 4 5 | 1 5 0"              "row 'five': the unsorted column holds 5 numbers, expected 6")
  faulty_row(seven     "seven | 1 2 3 4 5 6 | 1 2 3 4 5 6 7 | 1 5 0"      "row 'seven': the sorted column holds 7 numbers, expected 6")
  faulty_row(too-big   "big | 2147483648 1 2 3 4 5 | 1 2 3 4 5 6 | 1 5 0"  "row 'big': '2147483648' is not a signed 32-bit number")
  faulty_row(too-small "small | 1 2 3 4 5 6 | -2147483649 1 2 3 4 5 | 1 5 0" "row 'small': '-2147483649' is not a signed 32-bit number")
  faulty_row(octal     "octal | 010 1 2 3 4 5 | 1 2 3 4 5 8 | 1 5 0"      "row 'octal': '010' is not a signed 32-bit number")
  faulty_row(order     "order | 2 1 3 4 5 6 | 2 1 3 4 5 6 | 2 10 1"        "row 'order': the sorted column is not in ascending order: 2 comes before 1")
  faulty_row(other     "other | 1 2 3 4 5 6 | 1 2 3 4 5 7 | 1 5 0"        "row 'other': .* 6 is in the unsorted column more often")
  faulty_row(twice     "twice | 3 3 1 2 4 5 | 1 2 3 4 5 5 | 4 20 3"        "row 'twice': .* 3 is in the unsorted column more often")
  faulty_row(work      "work | 1 2 3 4 5 6 | 1 2 3 4 5 6 | 1 5"            "row 'work': the work column is '1 5', expected three counts")
endif()
