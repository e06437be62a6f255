# What a package carries besides the programs, the desktop entry and the icon: manual
# pages made from each program's --help, bash completion made from what the programs
# list of themselves, the AppStream metainfo, the copyright file and the changelog.
# Made at build time into <build>/package/ and installed with the rest.
# GEN2_APPSTREAM_ID and GEN2_SCREENSHOT_BASE_URL are set in the top CMakeLists.txt.

set(gen2_data ${PROJECT_SOURCE_DIR}/data)
set(gen2_pkg ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${gen2_pkg}/man ${gen2_pkg}/completion)

# The changelog's top entry is the project's version: a new version needs its entry.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${gen2_data}/changelog)
file(STRINGS ${gen2_data}/changelog gen2_top LIMIT_COUNT 1)
if(NOT gen2_top MATCHES "^${PROJECT_NAME} \\(([^)]+)\\)")
  message(FATAL_ERROR "data/changelog: the first line is not '${PROJECT_NAME} (VERSION) ...': ${gen2_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/changelog's top entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION}")
endif()
# Its date is the release date of the metainfo.
file(STRINGS ${gen2_data}/changelog gen2_sig REGEX "^ -- " LIMIT_COUNT 1)
if(NOT gen2_sig MATCHES ", ([0-9]?[0-9]) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "data/changelog: no date in the top entry's trailer line: ${gen2_sig}")
endif()
set(gen2_day ${CMAKE_MATCH_1})
set(gen2_year ${CMAKE_MATCH_3})
set(gen2_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND gen2_months ${CMAKE_MATCH_2} gen2_month)
math(EXPR gen2_month "${gen2_month} + 1")
foreach(v gen2_day gen2_month)
  string(LENGTH "${${v}}" n)
  if(n EQUAL 1)
    set(${v} "0${${v}}")
  endif()
endforeach()
set(GEN2_RELEASE_DATE "${gen2_year}-${gen2_month}-${gen2_day}")
execute_process(COMMAND gzip -9n -c ${gen2_data}/changelog OUTPUT_FILE ${gen2_pkg}/changelog.gz RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip of data/changelog failed")
endif()
configure_file(${gen2_data}/gen2tool.metainfo.xml.in ${gen2_pkg}/${GEN2_APPSTREAM_ID}.metainfo.xml @ONLY)

# Manual pages: each program's --help in its page.
set(gen2_pages "")
foreach(program gen2tool gen2ctl gen2sim)
  set(page ${gen2_pkg}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DTEMPLATE=${gen2_data}/man/${program}.1.in
            -DSERIAL_PORTS=${gen2_data}/man/serial_ports.man -DVERSION=${PROJECT_VERSION} -DOUTPUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/gen2_manpage.cmake
    DEPENDS ${program} ${gen2_data}/man/${program}.1.in ${gen2_data}/man/serial_ports.man
            ${PROJECT_SOURCE_DIR}/cmake/gen2_manpage.cmake
    COMMENT "Manual page ${program}(1) from ${program} --help" VERBATIM)
  list(APPEND gen2_pages ${page})
endforeach()

# Bash completion: one file for the three programs, from their own lists.
file(GLOB gen2_model_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/identify/model_table*.cpp)
set(gen2_completion ${gen2_pkg}/completion/gen2tools)
add_custom_command(OUTPUT ${gen2_completion}
  COMMAND ${CMAKE_COMMAND} -DGEN2CTL=$<TARGET_FILE:gen2ctl> -DGEN2SIM=$<TARGET_FILE:gen2sim>
          -DGEN2TOOL=$<TARGET_FILE:gen2tool> "-DMODEL_SOURCES=${gen2_model_sources}"
          -DTEMPLATE=${gen2_data}/gen2tools.bash-completion.in -DOUTPUT=${gen2_completion}
          -P ${PROJECT_SOURCE_DIR}/cmake/gen2_completion.cmake
  DEPENDS gen2ctl gen2sim gen2tool ${gen2_model_sources} ${gen2_data}/gen2tools.bash-completion.in
          ${PROJECT_SOURCE_DIR}/cmake/gen2_completion.cmake
  COMMENT "Bash completion from the programs' options, commands, model codes and editions" VERBATIM)
add_custom_target(gen2_docs ALL DEPENDS ${gen2_pages} ${gen2_completion})

install(FILES ${gen2_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(program gen2ctl gen2sim gen2tool)
  install(FILES ${gen2_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()
install(FILES ${gen2_pkg}/${GEN2_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${gen2_data}/copyright ${gen2_pkg}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
