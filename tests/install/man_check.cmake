# cmake -DMAN=... -DVERSION=... -DMANUAL=... -P man_check.cmake
# Renders the manual page as `MANWIDTH=80 man --warnings -l` does and fails
# on any warning or error that man or groff writes.
set(ENV{MANWIDTH} 80)
set(ENV{MAN_KEEP_FORMATTING} "")
execute_process(
  COMMAND "${MAN}" --warnings -l "${MANUAL}"
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man --warnings -l ${MANUAL} (status ${status}):\n${warnings}")
endif()
if(NOT page MATCHES "SYNOPSIS")
  message(FATAL_ERROR "the rendered page has no SYNOPSIS:\n${page}")
endif()
file(STRINGS "${MANUAL}" title REGEX "^\\.TH ")
if(NOT title MATCHES "\"umbrant ${VERSION}\"")
  message(FATAL_ERROR "the manual page's title line (${title}) does not name umbrant ${VERSION}")
endif()
