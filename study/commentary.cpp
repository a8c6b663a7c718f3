/*
 * Composes the page of a second module's chapter and works out which anchor the view should land
 * on. ComposeCommentary converts the main chapter's address, opens the matching chapter in second,
 * and lets AddChapter append its entries to the page. AddChapter also collects the anchors,
 * including those WithVerseHeadingAnchors finds inside entries, so the scroll positions can be
 * computed only after the last chapter has been added.
 */
#include "study/commentary.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/string_procs.h"

#include <QRegularExpression>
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
        // The names may come in any order: 9, 1, 5 with verse 7 give 5.
        best = std::max(best, n);
    }
    return best;
}

namespace {

// An entry that comments on several passages heads each with its verses in bold
// ("<b>Verses 9-21</b>"): each such heading gets an anchor of its first verse.
QString WithVerseHeadingAnchors(const QString& entry, QStringList& anchors)
{
    static const QRegularExpression heading(QStringLiteral("<b>\\s*Verses?\\s+(\\d{1,3})\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!entry.contains(QLatin1String("<b>"), Qt::CaseInsensitive))
        return entry;
    QString out;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = heading.globalMatch(entry); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(entry).mid(done, m.capturedStart() - done);
        out += QStringLiteral("<a name=%1></a>").arg(m.captured(1));
        anchors << m.captured(1);
        // The heading itself is not skipped: the next piece copied starts with it, right behind
        // its new anchor.
        done = m.capturedStart();
    }
    out += QStringView(entry).mid(done);
    return out;
}

void AddChapter(const engine::TBible& second, bool commentaryStyle, TCommentaryPage& page)
{
    int i = 0;
    for (const QString& entry : second.Lines) {
        ++i;
        if (commentaryStyle) {
            const QString anchor = engine::LeadingDigits(entry);
            page.Anchors << anchor;
            page.Entries << entry;
            // Composing the line also fills HeadingAnchors. The three values go in by one arg
            // call, so a percent sign with a digit inside an entry is not taken for a placeholder.
            page.Lines << QStringLiteral("<a name=%1><font face=\"%2\">%3</font><br>")
                              .arg(anchor, second.DesiredFontName, WithVerseHeadingAnchors(entry, page.HeadingAnchors));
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
    // Only the chapter matters here, so its verse 1 is converted; verse is used for the anchors
    // alone.
    mainBook.ModuleToCommon(mainBook.CurBook, mainBook.CurChapter, 1, cb, cc, cv);
    TCommentaryPage page;
    int book = 0, chapter = 0, v = 0;
    if (!second.CommonToModule(cb, cc, cv, book, chapter, v)) {
        book = 1;
        chapter = 1;
        page.OwnChapter = false;
    }

    // With ChapterZero the introduction is the module's chapter 1, so a book's first chapter is
    // its chapter 2.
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
        // An entry counts as a note if text is left once its number and tags are gone; a chapter
        // without entries has none.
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
    // For verse 12, entries at 1 and 20 and a heading at 9 give ScrollAnchor 1 but ViewAnchor 9;
    // an entry at 10 would win over that heading.
    page.ViewAnchor = std::max(page.ScrollAnchor, CommentaryScrollAnchor(page.HeadingAnchors, verse));
    return page;
}

}  // namespace study
