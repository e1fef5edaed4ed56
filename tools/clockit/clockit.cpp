// clockit: prints the current local date and time, or a part of them, in one
// of ten fixed layouts chosen by the arguments. Nothing follows the stamp.
#include "platform.h"
#include "program_version.h"

#include <cstdio>
#include <cstring>

namespace {

enum Field { year, month, day, hour, minute, second };

// One field of a layout and the text printed before it.
struct Piece {
    const char* before;
    Field field;
};

// A layout: the fields it prints, in order (at most six; the rest unused).
struct Layout {
    const char* option;
    int count;
    Piece pieces[6];
};

const Layout minuteSecond = {"", 2, {{"", minute}, {":", second}}};

// The one-argument layouts, in the order the argument is compared with them.
const Layout singleLayouts[] = {
    {"-g", 6, {{"", year}, {"-", month}, {"-", day}, {" ", hour}, {":", minute}, {":", second}}},
    {"-h", 3, {{"", hour}, {":", minute}, {":", second}}},
    {"-iso", 6, {{"", year}, {"-", month}, {"-", day}, {"T", hour}, {":", minute}, {":", second}}},
    {"-_", 6, {{"", year}, {"-", month}, {"-", day}, {"_", hour}, {"-", minute}, {"-", second}}},
};

// The layouts after -g; the second argument names what is left out.
const Layout shortenedLayouts[] = {
    {"-y-", 5, {{"", month}, {"-", day}, {" ", hour}, {":", minute}, {":", second}}},
    {"-ym-", 4, {{"", day}, {" ", hour}, {":", minute}, {":", second}}},
    {"-ymd-", 3, {{"", hour}, {":", minute}, {":", second}}},
    {"-s-", 5, {{"", year}, {"-", month}, {"-", day}, {" ", hour}, {":", minute}}},
    {"-ms-", 4, {{"", year}, {"-", month}, {"-", day}, {" ", hour}}},
    {"-hms-", 3, {{"", year}, {"-", month}, {"-", day}}},
};

const char usageText[] =
    "clockit Version " PROGRAM_VERSION " \n"
    "\n"
    "clockit \n"
    "clockit -g \n"
    "clockit -h \n"
    "clockit -iso \n"
    "clockit -_ \n"
    "clockit -V \n"
    "clockit -g -y-\n"
    "clockit -g -ym-\n"
    "clockit -g -ymd-\n"
    "clockit -g -s-\n"
    "clockit -g -ms-\n"
    "clockit -g -hms-\n"
    "\n";

// The year in four digits, every other field in two.
void printStamp(const Layout& layout, const platform::LocalTime& now) {
    const int values[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    for (int i = 0; i < layout.count; ++i) {
        const Piece& piece = layout.pieces[i];
        std::printf(piece.field == year ? "%s%04d" : "%s%02d", piece.before, values[piece.field]);
    }
}

template <std::size_t count>
const Layout* findLayout(const Layout (&layouts)[count], const char* option) {
    for (const Layout& layout : layouts)
        if (std::strcmp(layout.option, option) == 0) return &layout;
    return nullptr;
}

// Prints what the arguments ask for and returns the exit code.
int run(int argumentCount, char** arguments, const platform::LocalTime& now) {
    if (argumentCount == 1) {
        if (std::strcmp(arguments[0], "-V") == 0) {
            std::fputs(usageText, stdout);
            return 1;
        }
        if (const Layout* layout = findLayout(singleLayouts, arguments[0])) printStamp(*layout, now);
        return 0;
    }
    if (argumentCount == 2) {
        if (std::strcmp(arguments[0], "-g") != 0) {  // -V, or anything but -g
            std::fputs(usageText, stdout);
            return 1;
        }
        if (const Layout* layout = findLayout(shortenedLayouts, arguments[1])) printStamp(*layout, now);
        return 0;
    }
    printStamp(minuteSecond, now);  // no argument, or three and more
    return 0;
}

}  // namespace

int programMain(int argc, char** argv) {
    const platform::LocalTime now = platform::localTimeNow();
    return platform::finishProgram("clockit", run(argc - 1, argv + 1, now));
}
