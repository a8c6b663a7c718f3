#include "tools/import/formats.h"

#include <QRegularExpression>

#include "tools/import/book_table.h"

namespace lvimport {
namespace {

const QByteArray kBom = "\xEF\xBB\xBF";
const QByteArray kEol = "\r\n";

// The value must already be a single line, since a line break in it would begin a new descriptor
// line.
QByteArray Line(const QString& key, const QString& value)
{
    return (key + QStringLiteral(" = ") + value).toUtf8() + kEol;
}
QString YesNo(bool b)
{
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}

// A value of the descriptor is one line whose ends are trimmed on reading.
QString OneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}

}  // namespace

// Book numbers must be 1 to 66, because the table's names fill in where info has none. The keys of
// a book follow BookQty as one group, beginning with PathName.
QByteArray DescriptorFile(const ModuleInfo& info, const QList<Book>& books)
{
    bool ot = false, nt = false;
    // The conditional yields one of the two flags itself, which is then set: Malachi is 39 and
    // sets ot, Matthew is 40 and sets nt.
    for (const Book& b : books)
        (b.book <= 39 ? ot : nt) = true;
    QByteArray out = kBom;
    out += Line(QStringLiteral("BibleName"), OneLine(info.name));
    out += Line(QStringLiteral("BibleShortName"), OneLine(info.shortName));
    if (!OneLine(info.copyright).isEmpty())
        out += Line(QStringLiteral("Copyright"), OneLine(info.copyright));
    out += Line(QStringLiteral("Bible"), YesNo(true));
    out += Line(QStringLiteral("OldTestament"), YesNo(ot));
    out += Line(QStringLiteral("NewTestament"), YesNo(nt));
    out += Line(QStringLiteral("Apocrypha"), YesNo(false));
    out += Line(QStringLiteral("ChapterZero"), YesNo(false));
    out += Line(QStringLiteral("EnglishPsalms"), YesNo(true));
    if (info.strongs)
        out += Line(QStringLiteral("StrongNumbers"), YesNo(true));
    out += Line(QStringLiteral("ChapterSign"), QStringLiteral("<h4>"));
    out += Line(QStringLiteral("VerseSign"), QStringLiteral("<p>"));
    if (!info.htmlFilter.isEmpty())
        out += Line(QStringLiteral("HTMLFilter"), info.htmlFilter);
    out += Line(QStringLiteral("CodePage"), QString::number(info.codePage));
    if (info.rightToLeft)
        out += Line(QStringLiteral("BiDiMode"), QStringLiteral("RL"));
    if (!info.alphabet.isEmpty())
        out += Line(QStringLiteral("Alphabet"), info.alphabet);
    out += Line(QStringLiteral("DesiredFontName"), QStringLiteral("Times New Roman"));
    out += Line(QStringLiteral("DesiredFontCharset"), QString::number(info.charset));
    out += Line(QStringLiteral("BookQty"), QString::number(books.size()));
    for (const Book& b : books) {
        const BookInfo* bi = BookAt(b.book);
        out += Line(QStringLiteral("PathName"), BookFileName(b.book, QStringLiteral("htm")));
        // Names are stored at the book number minus one, so book 40 reads entry 39; a missing
        // entry comes back empty and the English name is used.
        const QString full = info.bookNames.value(b.book - 1);
        const QString abbreviations = info.bookShortNames.value(b.book - 1);
        out += Line(QStringLiteral("FullName"), full.isEmpty() ? QLatin1String(bi->fullName) : OneLine(full));
        out += Line(QStringLiteral("ShortName"),
                    abbreviations.isEmpty() ? QLatin1String(bi->shortNames) : OneLine(abbreviations));
        out += Line(QStringLiteral("ChapterQty"), QString::number(b.chapters.size()));
    }
    return out;
}

QByteArray BookFile(const Book& book, const QString& localName)
{
    const QString name = localName.isEmpty() ? QString(QLatin1String(BookAt(book.book)->fullName)) : localName;
    QString s = QStringLiteral(
                    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                    "<title>%1</title></head><body>\r\n<h2>%1</h2>\r\n")
                    .arg(name);
    // Chapter numbers come from the position in the list, so an empty chapter must keep its place:
    // it gets a heading alone, and later chapters keep their numbers.
    for (int c = 0; c < book.chapters.size(); ++c) {
        s += QStringLiteral("<h4>%1 %2</h4>\r\n").arg(name).arg(c + 1);
        for (const Entry& e : book.chapters[c]) {
            s += QStringLiteral("<p>%1").arg(e.verse);
            if (!e.html.isEmpty())
                s += QLatin1Char(' ') + e.html;
            s += QLatin1String("\r\n");
        }
    }
    return kBom + s.toUtf8();
}

QByteArray CopyrightPage(const QString& name, const QString& about, const QList<QPair<QString, QString>>& facts)
{
    // Escaping comes first; done later, it would turn the br and a tags added below into visible
    // text.
    auto html = [](QString text) {
        text = text.toHtmlEscaped();
        // SWORD's configuration texts break lines with RTF words
        static const QRegularExpression par(QStringLiteral("\\\\{1,2}par\\b ?"));
        static const QRegularExpression control(QStringLiteral("\\\\{1,2}[a-z]+-?\\d* ?"));
        static const QRegularExpression unicode(QStringLiteral("\\\\{1,2}u(-?\\d+)\\??"));
        text.replace(par, QStringLiteral("<br>\r\n"));
        QRegularExpressionMatch m;
        while ((m = unicode.match(text)).hasMatch()) {
            int code = m.captured(1).toInt();
            // RTF writes the 16-bit code as a signed number: -3913 stands for 61623.
            if (code < 0)
                code += 65536;
            text.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(code)));
        }
        text.remove(control);
        // The last character may not be closing punctuation, so a full stop after an address stays
        // outside the link; a < ends the address, which keeps a following br tag out.
        static const QRegularExpression web(QStringLiteral("(https?://[^\\s<]+[^\\s<.,;:)])"));
        text.replace(web, QStringLiteral("<a href=\"\\1\">\\1</a>"));
        return text;
    };
    QString s = QStringLiteral(
                    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                    "<title>%1</title></head><body>\r\n<h2>%1</h2>\r\n")
                    .arg(name.toHtmlEscaped());
    if (!about.trimmed().isEmpty())
        s += QStringLiteral("<p>%1</p>\r\n").arg(html(about.trimmed()));
    QString table;
    for (const auto& f : facts)
        if (!f.second.trimmed().isEmpty())
            table += QStringLiteral("<tr><td valign=\"top\"><b>%1</b></td><td>%2</td></tr>\r\n")
                         .arg(f.first.toHtmlEscaped(), html(f.second.trimmed()));
    // Facts with a blank value add no row, and without rows the table is left out.
    if (!table.isEmpty())
        s += QStringLiteral("<table cellpadding=\"3\">\r\n") + table + QStringLiteral("</table>\r\n");
    s += QStringLiteral("</body></html>\r\n");
    return kBom + s.toUtf8();
}

void CodePageForLanguage(const QString& lang, int* codePage, int* charset)
{
    const QString l = lang.section(QLatin1Char('-'), 0, 0).toLower();
    struct Row {
        const char* langs;
        int cp, cs;
    };
    static const Row rows[] = {
        {" ru uk be bg sr mk kk ky tg mn ", 1251, 204},
        {" cs pl hu sk sl hr ro sq bs ", 1250, 238},
        {" el grc ", 1253, 161},
        {" tr az ", 1254, 162},
        {" he hbo yi ", 1255, 177},
        {" ar fa ur ", 1256, 178},
        {" lt lv et ", 1257, 186},
        {" vi ", 1258, 163},
    };
    // The blanks around the code make it match whole words only, so "hb" is not found inside
    // "hbo". The first row that matches wins; a language in no row falls through to 1252.
    for (const Row& r : rows)
        if (QString::fromLatin1(r.langs).contains(QLatin1Char(' ') + l + QLatin1Char(' '))) {
            *codePage = r.cp;
            *charset = r.cs;
            return;
        }
    *codePage = 1252;
    *charset = 0;
}

// A language without a row, such as English, gives an empty string, for which DescriptorFile
// writes no Alphabet line.
QString AlphabetForLanguage(const QString& lang, int codePage)
{
    struct Row {
        const char* langs;
        const char* letters;  // UTF-8, small letters then capitals
    };
    static const Row rows[] = {
        {" es ", "áéíóúüñÁÉÍÓÚÜÑ"},
        {" pt ", "áâãàçéêíóôõúüÁÂÃÀÇÉÊÍÓÔÕÚÜ"},
        {" fr ", "àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"},
        {" de ", "äöüßÄÖÜ"},
        {" it ", "àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ"},
        {" nl ", "áéëïóöüÁÉËÏÓÖÜ"},
        {" da no nb nn ", "æøåÆØÅ"},
        {" sv fi ", "åäöÅÄÖ"},
    };
    // the letters of the Windows-1252 family are the ones listed; other code pages
    // (Cyrillic, Greek, ...) are not covered here
    if (codePage != 1252)
        return {};
    const QString l = QLatin1Char(' ') + lang.section(QLatin1Char('-'), 0, 0).toLower() + QLatin1Char(' ');
    for (const Row& r : rows) {
        if (!QString::fromLatin1(r.langs).contains(l))
            continue;
        QString out = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // A letter that encodes to a numeric reference is not in the code page and is left out.
        for (const QChar c : QString::fromUtf8(r.letters))
            if (!EncodeWindows1252(QString(c)).startsWith("&#"))
                out += c;
        return out;
    }
    return {};
}

DictionaryFiles MakeDictionary(const QString& name, const QList<Article>& articles)
{
    DictionaryFiles d;
    // the dictionary formats name no code page, and the program reads them in the
    // system code page of whoever reads them: the articles are written in ASCII
    // (characters beyond it as references), an index with a headword beyond ASCII in
    // UTF-8 with a byte-order mark
    bool utf8 = false;
    // One headword beyond ASCII switches the whole index to UTF-8, and this must be known before
    // its first line is written.
    for (const Article& a : articles)
        if (EncodeAsciiHtml(a.headword).contains("&#"))
            utf8 = true;
    auto encodeIndex = [&](const QString& s) { return utf8 ? s.toUtf8() : EncodeWindows1252(s); };
    d.index = utf8 ? kBom : QByteArray();
    d.index += encodeIndex(name.simplified()) + kEol;
    for (const Article& a : articles) {
        // An index entry is two lines, headword and offset, so a line break inside a headword
        // would shift the pairs after it.
        const QString headword = QString(a.headword)
                                     .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                     .replace(QLatin1Char('\n'), QLatin1Char(' '));
        bool cut = false;
        const QByteArray article = FitArticle("<h4>" + EncodeAsciiHtml(headword) + "</h4>" + kEol,
                                              EncodeAsciiHtml(a.html), kArticleLimit, &cut);
        if (cut)
            ++d.cut;
        // The offset is the size of d.articles before this article is appended: the first gets 0,
        // and if that one took 120 bytes, the second gets 120.
        d.index += encodeIndex(headword) + kEol + QByteArray::number(d.articles.size()) + kEol;
        d.articles += article;
    }
    return d;
}

// Relies on the order of Passage keeping a book's verses together, and a chapter's within it: if a
// book came up again, its second flush would replace the text stored by the first.
QMap<QString, QByteArray> CrossReferenceFiles(const QMap<Passage, QList<Passage>>& refs)
{
    QMap<QString, QByteArray> files;
    QByteArray text;
    int book = 0, chapter = 0;
    auto flush = [&] {
        if (book && !text.isEmpty())
            files.insert(BookFileName(book, QStringLiteral("ini")), text);
        text.clear();
    };
    for (auto it = refs.constBegin(); it != refs.constEnd(); ++it) {
        const Passage& at = it.key();
        if (!BookAt(at.book) || at.chapter <= 0 || at.verse <= 0)
            continue;
        const QString list = FormatReferences(it.value());
        // Skipped before book and chapter are updated, so a book or chapter without usable
        // references gets no file or heading.
        if (list.isEmpty())
            continue;
        if (at.book != book) {
            flush();
            book = at.book;
            // Reset so that the new book writes a chapter heading even when it starts at the
            // chapter number the previous book ended on.
            chapter = 0;
        }
        if (at.chapter != chapter) {
            chapter = at.chapter;
            text += "[" + QByteArray::number(chapter) + "]" + kEol;
        }
        text += QByteArray::number(at.verse) + " = " + EncodeWindows1252(list) + kEol;
    }
    // The loop flushes only on a change of book, so the last one is stored here.
    flush();
    return files;
}

QByteArray HotlistFile(const QStringList& names)
{
    QByteArray out = kBom;
    for (const QString& n : names)
        out += n.simplified().toUtf8() + kEol;
    return out;
}

}  // namespace lvimport
