# cmake -DOBJDUMP=... -DLIBRARY=... -P writable_data_check.cmake
# Lists the data objects of the library's symbol table that lie in a
# writable section and fails on any. The compiler's own reference to the
# C++ personality routine (DW.ref.__gxx_personality_v0) and to the type of
# an exception caught by type (DW.ref._ZTI..., such as std::bad_alloc's),
# each written once by the loader for exception handling, are not the
# program's state.
execute_process(COMMAND "${OBJDUMP}" -t "${LIBRARY}"
  RESULT_VARIABLE status OUTPUT_VARIABLE table ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed (${status}): ${errors}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES " O \\.(data|bss|tdata|tbss)" AND NOT line MATCHES "\\.data\\.rel\\.ro"
     AND NOT line MATCHES "DW\\.ref\\.(__gxx_personality_v0|_ZTI)")
    string(APPEND found "\n  ${line}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "writable data in ${LIBRARY}:${found}")
endif()
message(STATUS "no writable data in ${LIBRARY}")
