#pragma once
// Turning the markup of SWORD entries (OSIS, TEI, ThML, GBF or plain text) into the
// HTML of Lumenvera's book, commentary and dictionary files. Nothing here needs the
// SWORD library: the functions work on the raw entry text.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <QStringList>

namespace lvimport {

enum class Markup { Osis, Tei, ThML, Gbf, Plain };

// The markup named by a module's "SourceType" ("OSIS", "TEI", "ThML", "GBF"; anything
// else is plain text).
Markup MarkupForSourceType(const QString& sourceType);
// The markup an entry of a module without "SourceType" appears to use.
Markup GuessMarkup(const QString& raw);

// One passage in the English book order (1 Genesis ... 66 Revelation); verse2 0 means
// a single verse.
struct Passage {
    int book = 0;
    int chapter = 0;
    int verse = 0;
    int verse2 = 0;
    bool operator==(const Passage& o) const
    {
        return book == o.book && chapter == o.chapter && verse == o.verse && verse2 == o.verse2;
    }
    bool operator<(const Passage& o) const;
};

// What a converted entry holds besides its HTML: the references it names, as OSIS
// references (osisRef values) and as plain text ("Exodus 30:12; Psalm 16:4") that
// only a reference parser can place.
struct Converted {
    QString html;
    bool redLetters = false;  // the html holds words of Christ marked red
    QStringList osisRefs;
    QStringList textRefs;
};

// A verse of a Bible: one line of HTML without line breaks, holding neither the
// chapter marker "<h4>" nor the verse marker "<p>". With strongs, Strong's numbers
// follow their words as plain digit runs and no other digit is left in the text
// (footnotes lose the words that carry digits). Footnotes become <n>...</n>;
// cross-reference notes leave the text and are reported in osisRefs/textRefs.
// Words of Christ (OSIS <q who="Jesus">, its milestones, <wj>, GBF <FR>) are
// enclosed in kRedLetters ... "</font>" within the verse, so the chapter filter of a
// module whose HTMLFilter holds kRedLetterFilter keeps them red. A milestone run that
// goes on into the next verse is carried by *openRuns, the start marks (sID) of the
// runs open (in: at the verse's start; out: at its end).
Converted ConvertVerse(const QString& raw, Markup markup, bool strongs, QStringList* openRuns = nullptr);
// The colour is named, not given in digits: in a text with Strong's numbers every
// digit run is a number.
inline constexpr char kRedLetters[] = "<font color=firebrick>";
inline constexpr char kRedLetterFilter[] = "<font></font>";

// A commentary entry: bold and italic kept, headings bold with a line break after
// them, paragraphs as "<br/>", scripture references as links "<a href="Gen 1:1">".
Converted ConvertComment(const QString& raw, Markup markup);
// A reference given as text in a comment's html stands between these two marks
// (its text is also in textRefs); LinkTextReferences makes each a link or plain text.
constexpr QChar kRefStart = QChar(0x2);
// A dictionary article's link to another headword of its dictionary is written
// <a href="word:HEADWORD">; the dictionary page looks the headword up.
inline const QString kWordLinkPrefix = QStringLiteral("word:");
constexpr QChar kRefEnd = QChar(0x3);
// Between the two, a reference whose text to read differs from the text shown has the
// former first, followed by this mark.
constexpr QChar kRefSource = QChar(0x4);
// The html with every marked reference made a link to target(text), or left as its text
// where target gives "".
QString LinkTextReferences(const QString& html, const std::function<QString(const QString&)>& target);

// A dictionary or lexicon article: headwords and transliterations bold, pronunciations
// italic, line breaks "<br>".
QString ConvertArticle(const QString& raw, Markup markup);

// The passages of one osisRef value ("Gen.1.1", "Gen.1.1-Gen.1.3", "Bible:Ps.23",
// several separated by blanks). Books outside the 66 are left out.
QList<Passage> ParseOsisRef(const QString& osisRef);

// The references in the form of the cross-reference files: sorted, without repeats,
// passages of one chapter gathered ("Ge 1:26; Ge 2:4,7-9; Mt 19:4-6").
QString FormatReferences(QList<Passage> refs);

// A passage link target as the address box reads it ("1John 5:20", "Gen 1:1-3").
QString PassageLinkTarget(const Passage& p);

// Wide text to Windows-1252; characters that code page lacks become HTML character
// references ("&#1488;").
QByteArray EncodeWindows1252(const QString& text);
// HTML text in ASCII: every other character as its numeric character reference, so
// that the file reads the same in every code page (for the formats that name none).
QByteArray EncodeAsciiHtml(const QString& text);

// A dictionary article: heading + body + "\r\n", cut so that it stays within limit
// bytes. The cut falls between tags and character references and ends with an
// ellipsis; *cut tells whether anything was left out.
QByteArray FitArticle(const QByteArray& heading, const QByteArray& body, int limit, bool* cut);

}  // namespace lvimport
