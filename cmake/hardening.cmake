# The protections every Windows program of the suite carries, set once here
# for every target (the programs, the demo's stand-in, the test programs), as
# Windows' own binary checks ask for them. The package check reads each mark
# back from the programs' headers.
#
# - Stack cookies in every function with a local array or an address taken,
#   and the C runtime's copying functions checked against the sizes the
#   compiler knows (_FORTIFY_SOURCE=2). The checked copies come from GCC's
#   stack guard library, linked statically (-static): no DLL comes beside
#   the programs; the cookie's set-up and the routines that end an overrun
#   program are the suite's own (platform/stack_guard_win32.cpp), which load
#   no DLL at start.
# - ASLR with relocations (dynamic base; on 64-bit a high-entropy address
#   space, and the linker's default base above 4 GB) and DEP (NX).
# - Terminal-Server aware: the programs keep no per-user state in the
#   Windows folder, so Windows need not redirect them.
# - 32-bit only: no structured exception handler of the program's own may be
#   registered (NO_SEH). Nothing in the programs registers one: C++ exceptions
#   unwind by DWARF tables (the compiler's dw2 model), and the start-up code
#   installs its crash handler with SetUnhandledExceptionFilter, which is
#   called from Windows' own frame. The package check holds the 32-bit
#   programs to it by looking for a write to the thread's handler list.

add_compile_options(-fstack-protector-strong)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_link_options(-Wl,--no-seh)
else()
  add_link_options(-Wl,--high-entropy-va)
endif()
