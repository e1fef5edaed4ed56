// The console programs' entry on POSIX systems: the arguments as given.
#include "platform.h"

int main(int argc, char** argv) { return programMain(argc, argv); }
