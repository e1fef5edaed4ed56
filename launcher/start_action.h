// The start action: open the configured program through the shell, then
// place its console window or leave it alone, and end the launcher or not.
#pragma once

#include "desktop.h"
#include "launcher_state.h"

#include <string>
#include <vector>

// The PDF manual, opened through the shell.
constexpr char manualFileName[] = "SeekDocs.pdf";

// Opens file with parameters through the shell's "open" verb.
bool shellOpen(Desktop& desktop, const std::string& file, const std::string& parameters);
// Opens the PDF manual; the launcher stays open.
void openManual(Desktop& desktop);
// Finds a console window that is not one of openBefore (the console windows
// open before the start) and places it by type; true when the launcher is to end.
bool placeConsole(LauncherState& state, Desktop& desktop, int type, const std::vector<WindowHandle>& openBefore);
// The start; true when the launcher ends (the quit message is then posted).
// Only a console window that appears after the start is placed; when the
// shell cannot open the program, none is looked for.
bool startProgram(LauncherState& state, Desktop& desktop);
