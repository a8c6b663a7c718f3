#pragma once
// The comparison of translations: one verse of the chapter on screen in every
// installed translation, as a table.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace engine {
class TBible;
}

namespace study {

struct TComparisonRow {
    QString ShortPath;  // the translation's folder name, for the "go" link
    int Book = 0;       // in the translation's own numbering
    int Chapter = 0;
    int Verse = 0;
    QString BibleShortName;
    QString Signature;  // the verse's short reference in the translation
    QString FontName;
    QString Text;  // without the verse number; without Strong's numbers unless shown
};

// The row of verse of the chapter module holds open.
TComparisonRow ComparisonRow(const engine::TBible& module, int verse, bool strongsShown);
// The row as a line of the table.
QString ComparisonRowHtml(const TComparisonRow& row);

struct TComparison {
    QList<TComparisonRow> Rows;  // the translation on screen first
    QStringList Lines;           // the page: the table with a rule after the first row
};

// The verse (in mainBook's numbering) of the chapter mainBook holds open, in mainBook
// and in each translation whose descriptor (a full path) is listed, in that order,
// read through second. The verse goes through the common numbering into each
// translation's own. Left out: the translation on screen (its descriptor is
// mainBook's), one that lacks the testament of the book on screen while mainBook has
// it, and one that lacks the chapter or the verse. A descriptor that cannot be loaded
// raises its error. Nothing when mainBook is not a Bible translation.
std::optional<TComparison> ComposeComparison(const engine::TBible& mainBook, engine::TBible& second, int verse,
                                             const QStringList& descriptors, bool strongsShown);

}  // namespace study
