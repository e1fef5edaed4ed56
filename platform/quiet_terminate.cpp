// Linked into every Windows program in place of the C++ runtime's default
// handler for an uncaught exception (only an allocation failure inside a
// standard container can raise one here: the programs report by exit codes).
// The default prints the exception's type and so brings the runtime's name
// demangler, 46 KB, into each program; this one ends the program the same way
// without the message.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
