#include "study/commentary.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"

#include <algorithm>

namespace study {

int CommentaryScrollAnchor(const QStringList& anchors, int verse)
{
    int best = 0;
    for (const QString& name : anchors) {
        bool ok = false;
        const int n = name.toInt(&ok);
        // only plain decimal names are reached by the jumps 1, 2, ... verse
        if (!ok || n < 1 || n > verse || name != QString::number(n))
            continue;
        best = std::max(best, n);
    }
    return best;
}

namespace {

void AddChapter(const engine::TBible& second, bool commentaryStyle, TCommentaryPage& page)
{
    int i = 0;
    for (const QString& entry : second.Lines) {
        ++i;
        if (commentaryStyle) {
            const QString anchor = engine::LeadingDigits(entry);
            page.Anchors << anchor;
            page.Entries << entry;
            page.Lines << QStringLiteral("<a name=%1><font face=\"%2\">%3</font><br>")
                              .arg(anchor, second.DesiredFontName, entry);
        } else {
            QString text = entry;
            engine::WideSplitLeadingNumber(text, QString());
            if (second.StrongNumbers)
                text = engine::StripStrongs(text);
            page.Anchors << QString::number(i);
            page.Entries << text;
            page.Lines << QStringLiteral("<a name=%1>%1 <font face=\"%2\">%3</font><br>")
                              .arg(QString::number(i), second.DesiredFontName, text);
        }
    }
}

}  // namespace

TCommentaryPage ComposeCommentary(const engine::TBible& mainBook, engine::TBible& second, bool commentaryStyle,
                                  int verse)
{
    if (verse <= 0)
        verse = 1;
    int cb = 0, cc = 0, cv = 0;
    mainBook.ModuleToCommon(mainBook.CurBook, mainBook.CurChapter, 1, cb, cc, cv);
    TCommentaryPage page;
    int book = 0, chapter = 0, v = 0;
    if (!second.CommonToModule(cb, cc, cv, book, chapter, v)) {
        book = 1;
        chapter = 1;
        page.OwnChapter = false;
    }

    if (second.ChapterZero && chapter == 2) {
        try {
            second.OpenChapter(book, 1);
            AddChapter(second, commentaryStyle, page);
        } catch (const engine::ELumenveraError&) {
            // a book without its introduction shows its first chapter alone
        }
    }
    try {
        second.OpenChapter(book, chapter);
    } catch (const engine::ELumenveraError&) {
        second.OpenChapter(1, 1);
        page.OwnChapter = false;
    }
    AddChapter(second, commentaryStyle, page);
    if (commentaryStyle) {
        page.HasNotes = std::any_of(page.Entries.cbegin(), page.Entries.cend(), [](const QString& entry) {
            QString rest = entry;
            engine::WideSplitLeadingNumber(rest, QString());
            return !engine::TrimText(engine::FilterTags(rest, QString())).isEmpty();
        });
    }
    page.Lines << QStringLiteral("<br>").repeated(24);
    page.BaseFolder = second.Path;
    page.Charset = second.DesiredFontCharset;
    page.ScrollAnchor = CommentaryScrollAnchor(page.Anchors, verse);
    return page;
}

}  // namespace study
