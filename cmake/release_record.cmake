# What makes a build reproducible, in one place: two builds of one commit,
# in any folders and at any times, give the same bytes.
#
# SUITE_SOURCE_DATE_EPOCH is the one time any output holds (the manual's
# dates, the ZIP entries' times): the environment's SOURCE_DATE_EPOCH when
# set, else the time of the last commit (a new commit configures anew).
# suite_build_record(<file> <system name>) has every build write the build
# record that each package carries: the commit (SUITE_COMMIT when given, else
# the one the sources are at, with "+changes" when they differ from it),
# SOURCE_DATE_EPOCH, the signer when the programs are signed
# (cmake/signing.cmake), and the versions of the tools that built it, in the
# manner of a Debian .buildinfo, so that a rebuild knows what to use.

function(suite_git output)
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} failed in ${CMAKE_SOURCE_DIR}: a release is built from a git checkout "
                        "(or with SOURCE_DATE_EPOCH and SUITE_COMMIT given)")
  endif()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SUITE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  suite_git(SUITE_SOURCE_DATE_EPOCH log -1 --format=%ct)
  # Git notes every commit and checkout in the log of HEAD.
  suite_git(head_log rev-parse --git-path logs/HEAD)
  get_filename_component(head_log "${head_log}" ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
  if(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
  endif()
endif()
if(NOT SUITE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${SUITE_SOURCE_DATE_EPOCH}\", not a number of seconds")
endif()
set(SUITE_COMMIT "" CACHE STRING "The commit a build record names; empty: the one the sources are at")

# No output holds the folders it was built in: paths the compiler would
# write (__FILE__, debug names) are written relative to them.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)

# The first line a tool prints of its version.
function(suite_tool_version output)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE text RESULT_VARIABLE failed)
  string(REGEX REPLACE "\n.*" "" text "${text}")
  if(failed OR text STREQUAL "")
    set(text "(${ARGV1} gave no version)")
  endif()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

function(suite_build_record file system_name)
  suite_tool_version(compiler ${CMAKE_CXX_COMPILER} --version)
  suite_tool_version(linker ${CMAKE_LINKER} --version)
  suite_tool_version(resources ${CMAKE_RC_COMPILER} --version)
  suite_tool_version(groff ${GROFF} --version)
  # (A semicolon would part the command's words.)
  suite_tool_version(python ${SUITE_PYTHON} -c "import sys, zlib
print('Python', sys.version.split()[0], 'zlib', zlib.ZLIB_VERSION)")
  set(lines
    "Format: 1.0"
    "Source: ${CPACK_PACKAGE_NAME}"
    "Version: ${CPACK_PACKAGE_VERSION}"
    "Architecture: ${system_name}"
    "Commit: <commit>"
    "Source-Date-Epoch: ${SUITE_SOURCE_DATE_EPOCH}"
    ${SUITE_SIGNING_RECORD}
    "Build-Tools:"
    " ${compiler}"
    " ${linker}"
    " ${resources}"
    " cmake version ${CMAKE_VERSION}"
    " ${groff}"
    " ${python}")
  # The Debian packages that hold those tools and the libraries linked in,
  # where the build ran on Debian.
  find_program(DPKG_QUERY dpkg-query)
  if(DPKG_QUERY)
    set(files ${CMAKE_CXX_COMPILER} ${CMAKE_LINKER} ${CMAKE_RC_COMPILER} ${GROFF} ${SUITE_PYTHON})
    foreach(part -print-prog-name=cc1plus -print-file-name=libstdc++.a -print-file-name=libmsvcrt.a)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${part} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      get_filename_component(path "${path}" ABSOLUTE)  # without its "..", as dpkg knows it
      if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
        list(APPEND files ${path})
      endif()
    endforeach()
    execute_process(COMMAND ${DPKG_QUERY} -S ${files} OUTPUT_VARIABLE owners ERROR_QUIET)
    string(REGEX MATCHALL "[^\n]+" owners "${owners}")
    set(packages cmake zlib1g)
    foreach(owner IN LISTS owners)
      string(REGEX REPLACE ":.*" "" owner "${owner}")
      string(REPLACE ", " ";" owner "${owner}")
      list(APPEND packages ${owner})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    list(SORT packages)
    execute_process(COMMAND ${DPKG_QUERY} -W "-f= \${Package} (= \${Version})\n" ${packages}
                    OUTPUT_VARIABLE versions ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" versions "${versions}")
    list(REMOVE_DUPLICATES versions)  # a library installed for two architectures
    list(APPEND lines "Installed-Build-Depends:" ${versions})
  endif()
  list(JOIN lines "\n" text)
  # The commit is filled in at every build, when the sources may have changed.
  file(CONFIGURE OUTPUT ${file}.in CONTENT "${text}\n" @ONLY NEWLINE_STYLE UNIX)
  add_custom_target(build_record ALL
                    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DTEMPLATE=${file}.in -DOUTPUT=${file}
                            -DCOMMIT=${SUITE_COMMIT} -P ${CMAKE_SOURCE_DIR}/cmake/write_build_record.cmake
                    BYPRODUCTS ${file}
                    COMMENT "Writing the build record"
                    VERBATIM)
endfunction()
