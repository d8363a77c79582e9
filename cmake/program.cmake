# How every program of the project is compiled and linked: the program
# itself, the tests' builds of main.cpp with other data, and the tools'.

# Warnings are shown to everyone; the developers' presets make them errors.
function(sortowanie_program target source)
  add_executable(${target} ${source})
  target_compile_features(${target} PRIVATE cxx_std_17)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  # C++ sources only: windres, which compiles the Windows resources, takes
  # no warning options.
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall -Wextra -Wpedantic>)
  if(SORTOWANIE_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
  if(MINGW)
    # Otherwise the linker stamps the time of the link into the .exe.
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  endif()
endfunction()

# Writes FILE: main.cpp with the first text that REGEX matches replaced by
# REPLACEMENT, and sets FOUND in the caller to whether REGEX matched. FILE
# keeps its time when its text stays the same, so that nothing is rebuilt
# for nothing.
function(sortowanie_source_variant file regex replacement found)
  set(main ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../main.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${main})
  file(READ ${main} source)
  string(REGEX MATCH "${regex}" matched "${source}")
  set(${found} FALSE PARENT_SCOPE)
  if(matched STREQUAL "")
    return()
  endif()
  string(FIND "${source}" "${matched}" at)
  string(LENGTH "${matched}" length)
  string(SUBSTRING "${source}" 0 ${at} before)
  math(EXPR rest "${at} + ${length}")
  string(SUBSTRING "${source}" ${rest} -1 after)
  file(WRITE ${file}.new "${before}${replacement}${after}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
  set(${found} TRUE PARENT_SCOPE)
endfunction()

# Writes FILE: main.cpp with the six NUMBERS (a list) in place of whatever
# tablica's initialiser holds now.
function(sortowanie_source_with file numbers)
  list(JOIN numbers ", " data)
  sortowanie_source_variant(${file} "tablica\\[6\\][ \t\r\n]*=[ \t\r\n]*{[^}]*}" "tablica[6] = {${data}}" found)
  if(NOT found)
    message(FATAL_ERROR "main.cpp declares no 'tablica[6] = {...}', "
                        "so no other numbers can be put in its place")
  endif()
endfunction()

# Writes FILE: main.cpp with the comment NOTE on a line of its own before
# main.
function(sortowanie_source_noted file note)
  sortowanie_source_variant(${file} "\nint main\\(\\)" "\n// ${note}\nint main()" found)
  if(NOT found)
    message(FATAL_ERROR "main.cpp has no line 'int main()' to put a comment before")
  endif()
endfunction()
