#pragma once
// The pages and texts that tell about the open module and the program: the list of a
// module's book names with their abbreviations, the way to its copyright page, and
// the About text.
#include "engine/bible_descriptor.h"

#include <QString>

namespace prefs {

// The page of the module's book names: its name as heading, then one line per book,
// the full name in bold followed by ":" and all abbreviations of the book.
QString BookNamesPage(const engine::TBibleDescriptor& module);

// What the copyright button shows.
struct TCopyrightPlan {
    // Non-empty: show this as a message and nothing else.
    QString Message;
    // Otherwise: the information dialog with this caption shows this file.
    QString Caption;
    QString File;
};
// A module with a Copyright shows its folder's "copyright.htm" (found whatever its
// letter case) under the caption "Copyright (c) " + Copyright, or says fileNotFound
// ("File not found: %s") with the file's full name for "%s" when there is none; a module
// without one has the copyright button's hint (the passage and its public-domain note)
// said.
TCopyrightPlan CopyrightPlan(const engine::TBibleDescriptor& module, const QString& copyrightButtonHint,
                             const QString& fileNotFound);

// The text of the About box: the program's name and version, a line on what it is,
// and its licence.
QString AboutText(const QString& version, const QString& description, const QString& licence);

// The program's version as the build gives it.
QString ProgramVersion();

}  // namespace prefs
