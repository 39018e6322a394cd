/*
 * Registers every window of the program with Forms under its name, together with a factory that
 * builds it on demand, and lists the fonts the reading windows use so they can be prepared before
 * those windows open.
 */
#include "programwindows.h"

#include "app/design.h"
#include "app/forms.h"
#include "dictionary/dreamform.h"
#include "encyclopedia/encyclopediaform.h"
#include "shell/aboutform.h"
#include "shell/mainmenuform.h"
#include "shell/splashform.h"

namespace velkaram {

namespace {

// The factory captures nothing and builds a T from the Forms it is handed.
template <typename T>
void add(Forms &forms, const char *name)
{
    forms.registerForm(QString::fromLatin1(name), [](Forms &f) { return std::make_unique<T>(f); });
}

} // namespace

void registerProgramWindows(Forms &forms)
{
    add<SplashForm>(forms, "aa");
    add<MainMenuForm>(forms, "A");
    add<DreamForm>(forms, "dream");
    add<EncyclopediaForm>(forms, "encyclopidia");
    add<AboutForm>(forms, "aboutme");
}

// Each entry matches a family, size and weight used by the reading windows; the two compact fonts
// are for the grid's dense rows.
QList<QFont> readingWindowFonts()
{
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    const QString arial = QStringLiteral("Arial");
    const QString tahoma = QStringLiteral("Tahoma");
    return {designFont(sansSerif, 8.25, false),
            designFont(tahoma, 14.25, true),
            designFont(arial, 14.25, true),
            designFont(arial, 12, true),
            designFont(arial, 15.75, true),
            designFont(tahoma, 10, false), // the suggestions
            designFont(tahoma, 10, true),  // their heading
            compactDesignFont(sansSerif, 8.25, false), // the grid
            compactDesignFont(sansSerif, 8.25, true)}; // its headers
}

} // namespace velkaram
