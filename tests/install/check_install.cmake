# Installs the build in BUILD_DIR into PREFIX and checks what landed there.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DWITH_CTL=0|1 -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(programs gen2tool gen2sim)
if(WITH_CTL)
  list(APPEND programs gen2ctl)
endif()
set(desktop "${PREFIX}/share/applications/gen2tool.desktop")
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/gen2tool.svg")
foreach(f ${desktop} ${icon})
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Each program is there and runs: its help needs no display and no device.
foreach(p ${programs})
  execute_process(COMMAND "${PREFIX}/bin/${p}" --help RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed ${p} --help gave ${rc}: ${err}")
  endif()
endforeach()

# The entry starts the installed program and names the installed icon.
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=gen2tool" OR NOT icon_line STREQUAL "Icon=gen2tool")
  message(FATAL_ERROR "desktop entry: '${exec_line}' '${icon_line}'")
endif()
file(READ "${icon}" svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=")
  message(FATAL_ERROR "icon is not a scalable SVG")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the entry's syntax is not validated")
endif()
