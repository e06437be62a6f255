# Writes one manual page from its template and the program's own --help, gzip-compressed
# without name or time stamp (gzip -9n), as Debian keeps manual pages. The page's
# synopsis is the help's "Usage:" line and its OPTIONS the rest of the help as printed,
# so the page says what the program says.
#   cmake -DPROGRAM=path -DTEMPLATE=gen2ctl.1.in -DSERIAL_PORTS=serial_ports.man
#         -DVERSION=0.1 -DOUTPUT=dir/gen2ctl.1.gz -P gen2_manpage.cmake
get_filename_component(name "${PROGRAM}" NAME)
execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "manual page: '${name} --help' gave ${rc}: ${err}")
endif()
# Qt's parser prints the path the program was started by.
string(REPLACE "${PROGRAM}" "${name}" help "${help}")

# Text to troff: backslashes, minus signs, and lines that would read as requests.
function(troff_escape var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

if(NOT help MATCHES "^Usage: ${name} ([^\n]*)\n(.*)$")
  message(FATAL_ERROR "manual page: '${name} --help' does not start with 'Usage: ${name}':\n${help}")
endif()
troff_escape(usage "${CMAKE_MATCH_1}")
set(rest "${CMAKE_MATCH_2}")
set(SYNOPSIS ".B ${name}\n${usage}")
string(REGEX REPLACE "^\n+" "" rest "${rest}")
string(REGEX REPLACE "\n+$" "" rest "${rest}")
troff_escape(HELP "${rest}")
# An empty line inside .nf is kept as it stands.
if(SERIAL_PORTS)
  file(READ "${SERIAL_PORTS}" SERIAL_PORTS)
  string(REGEX REPLACE "\n$" "" SERIAL_PORTS "${SERIAL_PORTS}")
endif()
string(TIMESTAMP DATE "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH, where set, decides it

get_filename_component(dir "${OUTPUT}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" page "${OUTPUT}")
configure_file("${TEMPLATE}" "${page}" @ONLY)
execute_process(COMMAND gzip -9n -c "${page}" OUTPUT_FILE "${OUTPUT}.new" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "manual page: gzip failed for ${page}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
