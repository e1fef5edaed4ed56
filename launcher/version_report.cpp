#include "version_report.h"

#include "platform.h"
#include "text.h"
#include "program_version.h"

namespace {

// The report, plain and with a comment after each usage line (the comments start at one column).
const char plainReport[] =
    "pressGo Version " PROGRAM_VERSION "\n"
    "\n"
    "pressGo        \n"
    "pressGo -c3    \n"
    "pressGo -p     \n"
    "pressGo -s-    \n"
    "pressGo -s- -w \n"
    "pressGo -V     \n"
    "pressGo -VC    \n";

const char commentedReport[] =
    "pressGo Version " PROGRAM_VERSION "\n"
    "\n"
    "pressGo        # Decide according to pressGo.txt \n"
    "pressGo -c3    # diagonal \n"
    "pressGo -p     # PDF help \n"
    "pressGo -s-    # manual start \n"
    "pressGo -s- -w # Show where the cursor is. \n"
    "pressGo -V     # version \n"
    "pressGo -VC    # version with comments \n";

}  // namespace

void writeVersionReport(bool commented) {
    // A report that cannot be written is not reported: the launcher has no console.
    text::TextWriter report;
    if (report.create("version.txt") != 0) return;
    report.write(commented ? commentedReport : plainReport);
    report.close();
}
