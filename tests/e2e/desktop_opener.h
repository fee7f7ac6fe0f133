#pragma once

#include "tests/e2e/program_run.h"

#include <QStringList>
#include <QTemporaryDir>

// A desktop of the test's own around the desktop's real opener, xdg-open: one application,
// registered as a desktop registers one (a desktop entry in the user's data folder, the default
// for HTML pages in the user's mimeapps.list), which writes down each file it is asked to open
// instead of showing it.
class DesktopOpener {
public:
    DesktopOpener();

    static bool haveOpener();
    // Points the program's desktop at this one: its folders, and no desktop environment of the
    // machine's, so that xdg-open takes the choice the entries make.
    void applyTo(ProgramRun& program) const;
    // Starts program, applied to this desktop, and clicks the maker's logo, then the credits'
    // address; the files opened, with a word for a step that never came.
    QStringList clickTitleLinks(ProgramRun& program) const;
    // The files opened so far, in order.
    QStringList opened() const;

private:
    QTemporaryDir home_;
};
