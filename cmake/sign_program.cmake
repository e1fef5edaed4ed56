# Run after a program is linked (cmake -P): signs PROGRAM in place with the
# certificate PFX, whose password osslsigncode reads from PASSWORD_FILE, and
# a timestamp from TIMESTAMP_URL when given. When signing fails the program is
# deleted, so that the next build links and signs it again rather than take
# the unsigned one for done.
cmake_minimum_required(VERSION 3.21)

set(timestamp "")
if(TIMESTAMP_URL)
  set(timestamp -ts ${TIMESTAMP_URL})
endif()
execute_process(COMMAND ${OSSLSIGNCODE} sign -pkcs12 ${PFX} -readpass ${PASSWORD_FILE} -h sha256 ${timestamp}
                        -in ${PROGRAM} -out ${PROGRAM}.signed
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  file(REMOVE ${PROGRAM} ${PROGRAM}.signed)
  message(FATAL_ERROR "Signing ${PROGRAM} failed; the unsigned program is deleted")
endif()
file(RENAME ${PROGRAM}.signed ${PROGRAM})
