# Run by CPack once it has made the package (CPACK_POST_BUILD_SCRIPTS),
# before it copies it to the packages folder: the ZIP is rewritten so that
# the same files give the same bytes, and the packages folder's SHA256SUMS
# gives its sum. The bill of materials goes beside the ZIP.
execute_process(COMMAND ${CPACK_SUITE_PYTHON} ${CPACK_SUITE_ZIP_SCRIPT} --epoch ${CPACK_SUITE_SOURCE_DATE_EPOCH}
                        --sums ${CPACK_OUTPUT_FILE_PREFIX} ${CPACK_PACKAGE_FILES}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The package could not be made reproducible: ${CPACK_PACKAGE_FILES}")
endif()
file(COPY ${CPACK_SUITE_BILL_OF_MATERIALS} DESTINATION ${CPACK_OUTPUT_FILE_PREFIX})
