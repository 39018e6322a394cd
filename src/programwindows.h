#pragma once

#include <QFont>
#include <QList>

namespace velkaram {

class Forms;

// Registers every window of the program under its name.
void registerProgramWindows(Forms &forms);

// The fonts the dictionary and the encyclopedia draw with, for preparing
// while the splash shows: their first opening then paints without loading
// faces (a third of the time from the click to the dictionary on screen).
QList<QFont> readingWindowFonts();

} // namespace velkaram
