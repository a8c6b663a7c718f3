#pragma once
// The session's side of the commentary, cross-reference and comparison pages and of
// recorded readings: which module a page reads, and the page for the passage on
// screen. The pages themselves are study/commentary.h, study/cross_references.h and
// study/comparison.h; the window shows what these return, and lumenvera-cli prints it.
#include "shell/session.h"
#include "study/commentary.h"
#include "study/comparison.h"
#include "study/cross_references.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

// ---- commentaries ------------------------------------------------------------------------

// The commentary chooser (TCatalogue::CommentaryChooser) has the commentaries first,
// then a separator, then the Bibles. The item a page is built for: index itself for a
// commentary or a Bible; the first Bible for the separator and for no selection (-1)
// when there are no commentaries; the first item for no selection otherwise; -1 when
// index names nothing (past the end, or the separator with no Bible after it).
int CommentaryItem(const TSession& state, int index);

// The module an item names: a commentary (read in commentary style) or a Bible or book
// (read in parallel style). nullopt when the item names nothing listed.
struct TCommentarySource {
    QString IniFile;
    QString Name;
    bool CommentaryStyle = false;
};
std::optional<TCommentarySource> CommentarySource(const TSession& state, int item);

// The chooser item of the commentary named name (its name or folder, letter case
// ignored); -1 when there is none.
int FindCommentaryItem(const TSession& state, const QString& name);

// The page of item for the chapter on screen, read into SecondBook, and the verse of
// interest verse. nullopt (the page stays as it was) when MainBook is not a Bible, when
// the item names nothing, and when a Bible's descriptor cannot be loaded. A
// commentary's descriptor that cannot be loaded raises its error.
std::optional<study::TCommentaryPage> ComposeCommentaryPage(TSession& state, int item, int verse);

// The entry of the page that covers the verse of interest (the one it is scrolled to),
// as the module wrote it (of two with that anchor, the later: a chapter's own entry
// rather than its book's introduction's); "" when no entry covers it or the entry holds
// nothing but its number.
QString CoveringEntry(const study::TCommentaryPage& page);

// ---- cross-references --------------------------------------------------------------------

// Cross-references are shown for MainBook: it is one of the catalogue's Bibles (name
// compared ignoring case).
bool CrossReferencesApply(const TSession& state);

// The cross-reference page of verse of the chapter on screen, read through SecondBook.
// nullopt when they do not apply (CrossReferencesApply) or when the library has no
// file for the book. Errors: see
// study::ComposeCrossReferences.
std::optional<study::TCrossReferencePage> ComposeCrossReferencePage(TSession& state, int verse);

// ---- the comparison of translations -------------------------------------------------------

// The descriptor of each Bible of the catalogue, in the order of their names (the first
// module of each name).
QStringList TranslationDescriptors(const TSession& state);

// The comparison of verse of the chapter on screen in every installed translation,
// with Strong's numbers as StrongsShown says. nullopt when MainBook is not a Bible.
// A descriptor that cannot be loaded raises its error.
std::optional<study::TComparison> ComposeComparisonPage(TSession& state, int verse);

// ---- recorded readings -------------------------------------------------------------------

// The recording of the chapter on screen: the first candidate name
// (study::SoundCandidates) that ResolveModuleFile finds; "" when there is none or
// MainBook is not a Bible.
QString RecordingFile(const TSession& state);

}  // namespace shell
