# What every program of the suite carries, in one place.
#
# suite_program_version(<name> <version> <description>) is the program's one
# version definition: <version> is the text its usage report prints. It
# generates program_version.h (PROGRAM_NAME, PROGRAM_VERSION, the numeric
# PROGRAM_VERSION_NUMBERS, PROGRAM_DESCRIPTION) into <name>_VERSION_DIR, for
# the code and for the version resource alike, so the two cannot disagree.
#
# add_suite_program(<name> [GUI] SOURCES <files>...) adds the program (a
# console program's entry is the platform's, which calls its programMain());
# in the Windows builds with its version resource and application manifest (made
# from cmake/program.rc.in and cmake/program.manifest.in), without the C++
# runtime's name demangler (platform/quiet_terminate.cpp), and as every
# shipped Windows program is (suite_shipped_windows_program below).

set(SUITE_PRODUCT_NAME "Orvex desktop suite")
set(SUITE_LINK_MAPS ${CMAKE_BINARY_DIR}/link-maps)
file(MAKE_DIRECTORY ${SUITE_LINK_MAPS})

function(suite_program_version name version description)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "${name}: the version \"${version}\" is not <digits>.<digits>")
  endif()
  # The numeric version: the whole number, then the thousandths (1.09 is
  # 1,90,0,0; 1.067 is 1,67,0,0), so that numbers compare as versions do.
  set(PROGRAM_MAJOR ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 thousandths)
  math(EXPR PROGRAM_MINOR "${thousandths}")
  set(PROGRAM_NAME ${name})
  set(PROGRAM_VERSION ${version})
  set(PROGRAM_DESCRIPTION ${description})
  set(directory ${CMAKE_BINARY_DIR}/generated/${name})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/program_version.h.in ${directory}/program_version.h @ONLY)
  if(WIN32)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/program.manifest.in ${directory}/${name}.manifest @ONLY)
    set(PROGRAM_MANIFEST ${directory}/${name}.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/program.rc.in ${directory}/${name}_version.rc @ONLY)
  endif()
  set(${name}_VERSION_DIR ${directory} PARENT_SCOPE)
endfunction()

function(add_suite_program name)
  cmake_parse_arguments(PROGRAM "GUI" "" "SOURCES" ${ARGN})
  if(NOT ${name}_VERSION_DIR)
    message(FATAL_ERROR "${name}: suite_program_version() must come first")
  endif()
  set(kind "")
  if(PROGRAM_GUI)
    set(kind WIN32)
  endif()
  add_executable(${name} ${kind} ${PROGRAM_SOURCES})
  target_include_directories(${name} PRIVATE ${${name}_VERSION_DIR})
  if(NOT PROGRAM_GUI)
    # A console program's main() is the platform's, which calls its
    # programMain(); on Windows it is the wide entry, wmain().
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:program_entry>)
    if(WIN32)
      target_link_options(${name} PRIVATE -municode)
    endif()
  endif()
  if(WIN32)
    target_sources(${name} PRIVATE ${${name}_VERSION_DIR}/${name}_version.rc $<TARGET_OBJECTS:quiet_terminate>)
    set_property(SOURCE ${${name}_VERSION_DIR}/${name}_version.rc APPEND PROPERTY OBJECT_DEPENDS
                 ${${name}_VERSION_DIR}/${name}.manifest ${${name}_VERSION_DIR}/program_version.h)
    suite_shipped_windows_program(${name})
  endif()
endfunction()

# What every Windows program the package ships has (the seven and the
# demo's stand-in): the DLL search limit its entry calls first
# (platform/library_search_win32.h), the stack cookie's own set-up
# (platform/stack_guard_win32.cpp), no symbols in a release build, the
# linker's map in <build>/link-maps/<name>.map (what went into it, for the
# notices and the bill of materials), and a signature when a certificate is
# given (cmake/signing.cmake).
function(suite_shipped_windows_program name)
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:library_search>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(${name} PRIVATE stack_guard)
  target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-s> -Wl,-Map=${SUITE_LINK_MAPS}/${name}.map)
  suite_sign(${name})
endfunction()
