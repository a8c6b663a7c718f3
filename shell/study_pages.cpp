/*
 * Works out which module a study page reads and has the page composed for the chapter held in
 * MainBook. A chooser item or a name is matched against the catalogue's scanned folders to get a
 * descriptor file, and the study functions then build the page from MainBook and SecondBook. The
 * commentary, cross-reference and comparison pages share that one SecondBook, so no caller should
 * count on the module an earlier page left in it. Having nothing to show is an ordinary result,
 * given as nullopt, -1 or an empty string.
 */
#include "shell/study_pages.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/paths.h"
#include "shell/catalogue.h"
#include "study/sound.h"

#include <algorithm>

namespace shell {

namespace {

// The listed folders of the catalogue, commentaries or the others, in scan order.
template <typename F>
void ForListed(const TSession& state, bool commentaries, F&& f)
{
    // With commentaries false, Bibles and other books come through together. The callback returns
    // true to go on and false to stop the scan.
    for (const TScannedFolder& folder : state.Catalogue.Scanned())
        if (folder.Listed && (folder.Module.Kind == TModuleKind::Commentary) == commentaries)
            if (!f(folder))
                return;
}

// The descriptor of the first Bible or book named name; "" when there is none.
QString ModuleNamed(const TSession& state, const QString& name)
{
    QString ini;
    ForListed(state, false, [&](const TScannedFolder& folder) {
        if (folder.Module.Name != name)
            return true;
        ini = folder.IniFile;
        return false;
    });
    return ini;
}

}  // namespace

// ---- commentaries ------------------------------------------------------------------------

int CommentaryItem(const TSession& state, int index)
{
    // With 2 commentaries and 3 Bibles the chooser has 6 items: index 2 is the separator and
    // becomes 3. With no commentaries, -1 becomes 0, which is then the separator, and ends as 1.
    const int commentaries = int(state.Catalogue.CommentaryNames().size());
    const int items = int(state.Catalogue.CommentaryChooser().size());
    if (index < 0)
        index = 0;
    if (index == commentaries)
        index = commentaries + 1;  // the separator: the first Bible after it
    // Checked last, because the step past the separator can itself run off the end.
    return index < items ? index : -1;
}

std::optional<TCommentarySource> CommentarySource(const TSession& state, int item)
{
    const QStringList chooser = state.Catalogue.CommentaryChooser();
    const int commentaries = int(state.Catalogue.CommentaryNames().size());
    if (item < 0 || item >= chooser.size() || item == commentaries)
        return std::nullopt;
    TCommentarySource source;
    source.Name = chooser.at(item);
    source.CommentaryStyle = item < commentaries;
    if (source.CommentaryStyle) {
        // Commentaries are found by position, not by name, so two with the same name stay
        // distinct. This relies on the chooser listing them in scan order.
        int k = 0;
        ForListed(state, true, [&](const TScannedFolder& folder) {
            if (k++ != item)
                return true;
            source.IniFile = folder.IniFile;
            return false;
        });
    } else {
        // Positions after the separator do not index the scanned folders, so a Bible is looked up
        // by its exact name.
        source.IniFile = ModuleNamed(state, source.Name);
    }
    if (source.IniFile.isEmpty())
        return std::nullopt;
    return source;
}

int FindCommentaryItem(const TSession& state, const QString& name)
{
    // k advances only past commentaries that do not match, so the result is a position
    // CommentarySource can take as its item.
    int k = 0;
    int found = -1;
    ForListed(state, true, [&](const TScannedFolder& folder) {
        if (folder.Module.Name.compare(name, Qt::CaseInsensitive) == 0 ||
            platform::LastFolderName(folder.Module.Folder).compare(name, Qt::CaseInsensitive) == 0) {
            found = k;
            return false;
        }
        ++k;
        return true;
    });
    return found;
}

std::optional<study::TCommentaryPage> ComposeCommentaryPage(TSession& state, int item, int verse)
{
    if (!state.MainBook.Bible)
        return std::nullopt;
    // The item is resolved before anything is loaded, so one that names nothing leaves SecondBook
    // untouched.
    const std::optional<TCommentarySource> source = CommentarySource(state, item);
    if (!source)
        return std::nullopt;
    if (source->CommentaryStyle) {
        state.SecondBook.LoadIniFile(source->IniFile);
    } else {
        try {
            state.SecondBook.LoadIniFile(source->IniFile);
        } catch (const engine::ELumenveraError&) {
            return std::nullopt;  // a translation that cannot be read leaves the page as it was
        }
    }
    return study::ComposeCommentary(state.MainBook, state.SecondBook, source->CommentaryStyle, verse);
}

QString CoveringEntry(const study::TCommentaryPage& page)
{
    if (page.ScrollAnchor <= 0)
        return {};
    // Anchors are kept as text, so the number is compared in its plain decimal form.
    const QString anchor = QString::number(page.ScrollAnchor);
    // from the end: after a book's introduction, the chapter's own entry
    for (qsizetype i = std::min(page.Anchors.size(), page.Entries.size()) - 1; i >= 0; --i) {
        // The start index comes from the shorter list, so it is valid in both; if either is empty
        // the loop does not run. With anchors 1, 1, 5 and ScrollAnchor 1, the second entry is the
        // one examined.
        if (page.Anchors.at(i) != anchor)
            continue;
        // an entry of its number alone (a chapter a commentary leaves without notes)
        // says nothing
        QString rest = page.Entries.at(i);
        // The number is cut from a copy, so the entry returned still has it.
        engine::WideSplitLeadingNumber(rest, QString());
        // Tags are removed before the test, so an entry of markup alone also counts as empty. The
        // search ends here either way: an earlier entry with the same anchor is not tried.
        return engine::TrimText(engine::FilterTags(rest, QString())).isEmpty() ? QString() : page.Entries.at(i);
    }
    return {};
}

// ---- cross-references --------------------------------------------------------------------

bool CrossReferencesApply(const TSession& state)
{
    return state.Catalogue.BibleNames().contains(state.MainBook.BibleName, Qt::CaseInsensitive);
}

std::optional<study::TCrossReferencePage> ComposeCrossReferencePage(TSession& state, int verse)
{
    if (!CrossReferencesApply(state))
        return std::nullopt;
    return study::ComposeCrossReferences(state.MainBook, state.SecondBook, state.ProgramPath, verse);
}

// ---- the comparison of translations -------------------------------------------------------

QStringList TranslationDescriptors(const TSession& state)
{
    QStringList descriptors;
    for (const QString& name : state.Catalogue.BibleNames()) {
        const QString ini = ModuleNamed(state, name);
        // A name with no listed descriptor is left out, so the comparison never receives an empty
        // file name.
        if (!ini.isEmpty())
            descriptors << ini;
    }
    return descriptors;
}

std::optional<study::TComparison> ComposeComparisonPage(TSession& state, int verse)
{
    return study::ComposeComparison(state.MainBook, state.SecondBook, verse, TranslationDescriptors(state),
                                    state.StrongsShown);
}

// ---- recorded readings -------------------------------------------------------------------

QString RecordingFile(const TSession& state)
{
    // The order of the candidates is the order of preference, since the first file found ends the
    // search.
    for (const QString& name : study::SoundCandidates(state.MainBook)) {
        const QString file = ResolveModuleFile(state, name);
        if (!file.isEmpty())
            return file;
    }
    return {};
}

}  // namespace shell
