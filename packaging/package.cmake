# The Windows package, a ZIP made by CPack: the seven programs, the manual
# SeekDocs.pdf, a sample pressGo.txt, a readme for Windows users, the build
# record BUILDINFO.txt and the demo folder. `cmake --build --preset win32
# --target package` (or win64) leaves it in build/packages/ (or
# SUITE_PACKAGE_DIR), rewritten so that the same files give the same bytes,
# with SHA256SUMS beside it.
set(SUITE_VERSION 1.09)
set(SUITE_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/build/packages CACHE PATH "Where the package ZIPs and SHA256SUMS go")
# Debian's own Python, whose zlib (which deflates the ZIP's entries) the build record names.
find_program(SUITE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(PACKAGE_TEXTS ${CMAKE_BINARY_DIR}/package-texts)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt ${PACKAGE_TEXTS}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pressGo.txt ${PACKAGE_TEXTS}/pressGo.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS pressGo hexpeek lintally trashlist purgeit linepick clockit RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/bin/SeekDocs.pdf ${PACKAGE_TEXTS}/README.txt ${PACKAGE_TEXTS}/pressGo.txt
              ${PACKAGE_TEXTS}/BUILDINFO.txt
        DESTINATION .)
install(TARGETS pressGo console_stand_in RUNTIME DESTINATION demo)
install(FILES ${CMAKE_BINARY_DIR}/demo/pressGo.txt DESTINATION demo)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_SYSTEM_NAME win64)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME OrvexSuite)
set(CPACK_PACKAGE_VERSION ${SUITE_VERSION})
set(CPACK_PACKAGE_FILE_NAME OrvexSuite-${SUITE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_OUTPUT_FILE_PREFIX ${SUITE_PACKAGE_DIR})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/after_package.cmake)
set(CPACK_SUITE_PYTHON ${SUITE_PYTHON})
set(CPACK_SUITE_ZIP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/reproducible_zip.py)
set(CPACK_SUITE_SOURCE_DATE_EPOCH ${SUITE_SOURCE_DATE_EPOCH})
suite_build_record(${PACKAGE_TEXTS}/BUILDINFO.txt ${CPACK_SYSTEM_NAME})
# The ZIP's path, for the package check (CPack changes its own variables).
set(SUITE_PACKAGE_ZIP ${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_PACKAGE_FILE_NAME}.zip)
include(CPack)
