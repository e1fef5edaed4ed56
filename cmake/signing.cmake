# Signing the shipped programs, when the owner gives a certificate:
#
#   cmake --preset win32 -DSUITE_SIGNING_PFX=<file.pfx> -DSUITE_SIGNING_PASSWORD_FILE=<file>
#         [-DSUITE_SIGNING_TIMESTAMP_URL=<RFC 3161 server>]
#
# suite_sign(<target>) signs the program right after it is linked, before
# anything packs it: Authenticode with SHA-256, by osslsigncode. Without the
# options nothing is signed and nothing changes. The signature is a layer on
# top of the program's bytes: removed, it leaves the unsigned build's bytes,
# which is how scripts/check-release holds a signed release to its sources.
#
# The password is only ever read from its file, by the signing tools
# themselves (osslsigncode -readpass, openssl -passin file:): no command
# line, log, cache entry or build record holds it; the cache holds the
# file's path.
#
# SUITE_SIGNING_RECORD holds the build record's signing lines: the signer
# (the certificate's subject and its SHA-256 fingerprint) and the timestamp
# server, if any.

set(SUITE_SIGNING_PFX "" CACHE FILEPATH "The code-signing certificate with its key (PKCS#12); empty: no signing")
set(SUITE_SIGNING_PASSWORD_FILE "" CACHE FILEPATH "The file that holds the certificate's password (first line)")
set(SUITE_SIGNING_TIMESTAMP_URL "" CACHE STRING "An RFC 3161 timestamp server; empty: no timestamp")
set(SUITE_SIGNING_RECORD "")

# The signer's subject and SHA-256 fingerprint, read from the certificate
# (a file exported by an older Windows is in the legacy PKCS#12 format).
function(suite_signer_record output)
  find_program(OPENSSL openssl REQUIRED)
  foreach(format "" -legacy)
    execute_process(COMMAND ${OPENSSL} pkcs12 ${format} -in ${SUITE_SIGNING_PFX}
                            -passin file:${SUITE_SIGNING_PASSWORD_FILE} -nokeys -clcerts
                    COMMAND ${OPENSSL} x509 -noout -subject -fingerprint -sha256 -nameopt RFC2253
                    OUTPUT_VARIABLE text RESULTS_VARIABLE results ERROR_QUIET)
    if(results MATCHES "^0;0$")
      break()
    endif()
  endforeach()
  if(NOT results MATCHES "^0;0$" OR NOT text MATCHES "subject=([^\n]*)\n.*Fingerprint=([0-9A-F:]+)")
    message(FATAL_ERROR "The signing certificate ${SUITE_SIGNING_PFX} cannot be read with the password in "
                        "${SUITE_SIGNING_PASSWORD_FILE}")
  endif()
  set(lines "Signer: ${CMAKE_MATCH_1}" "Signer-SHA256: ${CMAKE_MATCH_2}")
  if(SUITE_SIGNING_TIMESTAMP_URL)
    list(APPEND lines "Timestamp-Server: ${SUITE_SIGNING_TIMESTAMP_URL}")
  endif()
  set(${output} "${lines}" PARENT_SCOPE)
endfunction()

if(SUITE_SIGNING_PFX)
  if(NOT EXISTS "${SUITE_SIGNING_PFX}" OR NOT EXISTS "${SUITE_SIGNING_PASSWORD_FILE}")
    message(FATAL_ERROR "Signing needs the certificate SUITE_SIGNING_PFX and the file SUITE_SIGNING_PASSWORD_FILE "
                        "that holds its password: \"${SUITE_SIGNING_PFX}\", \"${SUITE_SIGNING_PASSWORD_FILE}\"")
  endif()
  find_program(OSSLSIGNCODE osslsigncode REQUIRED)
  suite_signer_record(SUITE_SIGNING_RECORD)
endif()

function(suite_sign target)
  if(SUITE_SIGNING_PFX)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -DOSSLSIGNCODE=${OSSLSIGNCODE} -DPFX=${SUITE_SIGNING_PFX}
                               -DPASSWORD_FILE=${SUITE_SIGNING_PASSWORD_FILE}
                               -DTIMESTAMP_URL=${SUITE_SIGNING_TIMESTAMP_URL} -DPROGRAM=$<TARGET_FILE:${target}>
                               -P ${CMAKE_SOURCE_DIR}/cmake/sign_program.cmake
                       COMMENT "Signing $<TARGET_FILE_NAME:${target}>"
                       VERBATIM)
  endif()
endfunction()
