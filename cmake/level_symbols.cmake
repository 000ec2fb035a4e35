# cmake -DNM=<nm> -DOBJECTS=<a;b;c> -P level_symbols.cmake
# Fails unless every symbol that the object file sum_kernels_<level>.cpp.o
# defines for the linker (global or weak) lies in the namespace
# engine::<level>. Anything else, an inline function of a shared header or
# data of it, is built with the level's instructions and could be the copy
# the linker keeps for the whole program.

# The defined global and weak symbols of an object, in the file's order,
# mangled or (with -C) readable.
function(defined_symbols object out)
  execute_process(COMMAND "${NM}" --defined-only --extern-only --no-sort ${ARGN} "${object}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${object}")
  endif()
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REGEX REPLACE "(^|\n)[0-9a-fA-F]* *[A-Za-z] " "\\1" listing "${listing}")
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

foreach(object IN LISTS OBJECTS)
  if(NOT object MATCHES "sum_kernels_([a-z0-9]+)\\.cpp\\.o(bj)?$")
    message(FATAL_ERROR "${object}: not the object of a processor level")
  endif()
  set(level "${CMAKE_MATCH_1}")
  string(LENGTH "${level}" length)
  defined_symbols("${object}" mangled)
  defined_symbols("${object}" readable -C)
  set(own 0)
  set(foreign "")
  set(i 0)
  foreach(symbol IN LISTS mangled)
    # engine::<level>::..., its const member functions, its function-local
    # statics and their guards; and AddressSanitizer's marker of one of them.
    if(symbol MATCHES "^(__odr_asan[._])?_Z(GV)?Z?NK?6engine${length}${level}")
      math(EXPR own "${own} + 1")
    else()
      list(GET readable ${i} name)
      string(APPEND foreign "\n  ${name}")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(foreign)
    message(FATAL_ERROR "${object} defines symbols outside engine::${level}:${foreign}")
  endif()
  if(own EQUAL 0)
    message(FATAL_ERROR "${object}: no symbol of engine::${level} read from ${NM}'s listing")
  endif()
endforeach()
