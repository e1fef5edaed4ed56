# The Windows package, a ZIP made by CPack: the seven programs, the manual
# SeekDocs.pdf, a sample pressGo.txt, a readme for Windows users, the build
# record BUILDINFO.txt, the demo folder, the third-party notices and the bill
# of materials (a copy of which stands beside the ZIP). `cmake --build --preset win32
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

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_SYSTEM_NAME win64)
endif()

# Every file of the package as <its place in the ZIP>=<the file>, but the two
# that tell what the others are: the third-party notices and the bill of
# materials, made from these files and the programs' link maps.
set(PACKAGE_CONTENTS)
foreach(program pressGo hexpeek lintally trashlist purgeit linepick clockit)
  list(APPEND PACKAGE_CONTENTS ${program}.exe=$<TARGET_FILE:${program}>)
endforeach()
list(APPEND PACKAGE_CONTENTS
     SeekDocs.pdf=${CMAKE_BINARY_DIR}/bin/SeekDocs.pdf
     README.txt=${PACKAGE_TEXTS}/README.txt
     pressGo.txt=${PACKAGE_TEXTS}/pressGo.txt
     BUILDINFO.txt=${PACKAGE_TEXTS}/BUILDINFO.txt
     demo/pressGo.exe=$<TARGET_FILE:pressGo>
     demo/console_stand_in.exe=$<TARGET_FILE:console_stand_in>
     demo/pressGo.txt=${CMAKE_BINARY_DIR}/demo/pressGo.txt)
set(SUITE_NOTICES ${PACKAGE_TEXTS}/THIRD-PARTY-NOTICES.txt)
set(SUITE_BILL_OF_MATERIALS ${PACKAGE_TEXTS}/OrvexSuite-${SUITE_VERSION}-${CPACK_SYSTEM_NAME}.cdx.json)
add_custom_command(OUTPUT ${SUITE_NOTICES} ${SUITE_BILL_OF_MATERIALS}
                   COMMAND ${SUITE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/bill_of_materials.py --maps ${SUITE_LINK_MAPS}
                           --record ${PACKAGE_TEXTS}/BUILDINFO.txt --notices ${SUITE_NOTICES}
                           --bom ${SUITE_BILL_OF_MATERIALS} ${PACKAGE_CONTENTS}
                   DEPENDS pressGo hexpeek lintally trashlist purgeit linepick clockit console_stand_in build_record
                           ${PACKAGE_TEXTS}/BUILDINFO.txt ${CMAKE_BINARY_DIR}/bin/SeekDocs.pdf
                           ${CMAKE_CURRENT_LIST_DIR}/bill_of_materials.py ${CMAKE_CURRENT_LIST_DIR}/third_party.py
                   COMMENT "Writing the third-party notices and the bill of materials"
                   VERBATIM)
add_custom_target(bill_of_materials ALL DEPENDS ${SUITE_NOTICES} ${SUITE_BILL_OF_MATERIALS})

foreach(entry IN LISTS PACKAGE_CONTENTS ITEMS THIRD-PARTY-NOTICES.txt=${SUITE_NOTICES})
  string(REGEX MATCH "^([^=]+)=(.*)$" entry "${entry}")
  get_filename_component(folder "${CMAKE_MATCH_1}" DIRECTORY)
  get_filename_component(name "${CMAKE_MATCH_1}" NAME)
  install(PROGRAMS ${CMAKE_MATCH_2} DESTINATION "./${folder}" RENAME ${name})
endforeach()
install(FILES ${SUITE_BILL_OF_MATERIALS} DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME OrvexSuite)
set(CPACK_PACKAGE_VERSION ${SUITE_VERSION})
set(CPACK_PACKAGE_FILE_NAME OrvexSuite-${SUITE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_OUTPUT_FILE_PREFIX ${SUITE_PACKAGE_DIR})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/after_package.cmake)
set(CPACK_SUITE_PYTHON ${SUITE_PYTHON})
set(CPACK_SUITE_ZIP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/reproducible_zip.py)
set(CPACK_SUITE_SOURCE_DATE_EPOCH ${SUITE_SOURCE_DATE_EPOCH})
set(CPACK_SUITE_BILL_OF_MATERIALS ${SUITE_BILL_OF_MATERIALS})
suite_build_record(${PACKAGE_TEXTS}/BUILDINFO.txt ${CPACK_SYSTEM_NAME})
# The ZIP's path, for the package check (CPack changes its own variables).
set(SUITE_PACKAGE_ZIP ${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_PACKAGE_FILE_NAME}.zip)
include(CPack)
