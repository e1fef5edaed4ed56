# Run at every build (cmake -P): writes the build record OUTPUT from TEMPLATE
# with the commit, COMMIT when given, else the one the sources in SOURCE_DIR
# are at, marked "+changes" when tracked files differ from it. CR LF line
# ends, as the package's other texts; the file is written only when its text
# changes, so that nothing is made anew for it.
cmake_minimum_required(VERSION 3.21)

if(NOT COMMIT)
  execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse HEAD OUTPUT_VARIABLE COMMIT RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no OUTPUT_VARIABLE changes
                  ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "No commit for the build record: ${SOURCE_DIR} is no git checkout (give SUITE_COMMIT)")
  endif()
  if(changes)
    string(APPEND COMMIT "+changes")
  endif()
endif()
file(READ ${TEMPLATE} text)
string(REPLACE "<commit>" "${COMMIT}" text "${text}")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY NEWLINE_STYLE CRLF)
