# cmake -DBUILD_DIR=... -DPREFIX=... -DPROGRAM=... -DMANUAL=... -P install_check.cmake
# Installs the build into PREFIX (emptied first) and checks that the two
# installed files are the built program and the manual page, byte for byte.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()
foreach(pair "bin/umbrant|${PROGRAM}" "share/man/man1/umbrant.1|${MANUAL}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 installed)
  list(GET pair 1 source)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${installed}")
  endif()
  file(SHA256 "${PREFIX}/${installed}" installed_hash)
  file(SHA256 "${source}" source_hash)
  if(NOT installed_hash STREQUAL source_hash)
    message(FATAL_ERROR "${PREFIX}/${installed} differs from ${source}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
