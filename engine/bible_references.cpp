// TBible: book names, typed references and passage signatures.
#include "engine/bible.h"

#include "engine/string_procs.h"

#include <algorithm>

namespace engine {

namespace {

// The name as the user typed it, lower-cased, between two blanks: the letters of
// every script compare, whatever the system's code page.
QString LowerKey(const QString& name)
{
    // The outer blanks make a plain substring search match whole words only: "Jn" becomes " jn ",
    // which does not occur in " 1jn ", so John is not taken for 1 John.
    return QLatin1Char(' ') + name.toLower() + QLatin1Char(' ');
}

// Whether the key (a name between two blanks) is a word of the blank-separated
// list. A text without a name names no book, also where a list holds two blanks
// in a row.
bool ContainsWord(const QString& names, const QString& key)
{
    if (key.trimmed().isEmpty())
        return false;
    // The list gets outer blanks too, or its first and last words could not match. A name with
    // blanks inside matches words that stand next to each other in the list, in the same order.
    return (QLatin1Char(' ') + names.toLower() + QLatin1Char(' ')).contains(key);
}

// The four forms of a passage: chapter, verse, two neighbouring verses, range.
QString Signature(const QString& name, const QString& gap, qint64 chapter, int verse, int verse2)
{
    // Verse 1 with no end counts as the chapter alone: chapter 3, verse 1, end 0 gives "John 3".
    // With an end of 1 it falls through to the next case and gives "John 3:1". The arguments go in
    // with one arg call, so a percent sign and digit inside a name are not taken for a
    // placeholder.
    if (verse <= 1 && verse2 == 0)
        return QStringLiteral("%1%2%3").arg(name, gap, QString::number(chapter));
    if ((verse > 1 && verse2 == 0) || verse2 == verse)
        return QStringLiteral("%1%2%3:%4").arg(name, gap, QString::number(chapter), QString::number(verse));
    // The sum is made in 64 bits, as verse + 1 would overflow an int at its largest value. Verses
    // 16 and 17 give "3:16,17".
    if (qint64(verse2) == qint64(verse) + 1)
        return QStringLiteral("%1%2%3:%4,%5")
            .arg(name, gap, QString::number(chapter), QString::number(verse), QString::number(verse2));
    // What is left is written as given, without sorting: 16 and 18 give "3:16-18".
    return QStringLiteral("%1%2%3:%4-%5")
        .arg(name, gap, QString::number(chapter), QString::number(verse), QString::number(verse2));
}

}  // namespace

// Entry 0 is empty so that a book's number, from 1 for Genesis to 66 for Revelation, is its index;
// the order of the entries therefore matters. Words are separated by blanks and compared in lower
// case. An abbreviation listed under two books goes to the one with the lower number.
const std::array<QString, 67>& TBible::EnglishBookNames()
{
    // Built on the first call and kept until the program ends, so the reference and pointers into
    // the array stay valid.
    static const std::array<QString, 67> names = {
        QString(),
        QStringLiteral("Ge. Ge Gen. Gen Gn. Gn Genesis"),
        QStringLiteral("Ex. Ex Exo. Exo Exod. Exod Exodus"),
        QStringLiteral("Lev. Lev Le. Le Lv. Lv Levit. Levit Leviticus"),
        QStringLiteral("Nu. Nu Num. Num Nm. Nm Numb. Numb Numbers"),
        QStringLiteral("De. De Deut. Deut Deu. Deu Dt. Dt Deuteron. Deuteron Deuteronomy"),
        QStringLiteral("Jos. Jos Josh. Josh Joshua"),
        QStringLiteral("Jdg. Jdg Judg. Judg Judge. Judge Judges"),
        QStringLiteral("Ru. Ru Ruth Rth. Rth Rt. Rt"),
        QStringLiteral("1Sa. 1Sa 1S. 1S 1Sam. 1Sam 1Sm. 1Sm 1Sml. 1Sml 1Samuel"),
        QStringLiteral("2Sa. 2Sa 2S. 2S 2Sam. 2Sam 2Sm. 2Sm 2Sml. 2Sml 2Samuel"),
        QStringLiteral("1Ki. 1Ki 1K. 1K 1Kn. 1Kn 1Kg. 1Kg 1King. 1King 1Kng. 1Kng 1Kings"),
        QStringLiteral("2Ki. 2Ki 2K. 2K 2Kn. 2Kn 2Kg. 2Kg 2King. 2King 2Kng. 2Kng 2Kings"),
        QStringLiteral("1Chr. 1Chr 1Ch. 1Ch 1Chron. 1Chron"),
        QStringLiteral("2Chr. 2Chr 2Ch. 2Ch 2Chron. 2Chron"),
        QStringLiteral("Ezr. Ezr Ezra"),
        QStringLiteral("Ne. Ne Neh. Neh Nehem. Nehem Nehemiah"),
        QStringLiteral("Esth. Esth Est. Est Esther Es Es."),
        QStringLiteral("Job. Job Jb. Jb"),
        QStringLiteral("Ps. Ps Psa. Psa Psal. Psal Psalm Psalms"),
        QStringLiteral("Pr. Pr Prov. Prov Pro. Pro Proverb Proverbs"),
        QStringLiteral("Ec. Ec Eccl. Eccl Ecc. Ecc Ecclesia. Ecclesia"),
        QStringLiteral("Song. Song Songs SS. SS Sol. Sol"),
        QStringLiteral("Isa. Isa Is. Is Isaiah"),
        QStringLiteral("Je. Je Jer. Jer Jerem. Jerem Jeremiah"),
        QStringLiteral("La. La Lam. Lam Lament. Lament Lamentation Lamentations"),
        QStringLiteral("Ez. Ez Eze. Eze Ezek. Ezek Ezekiel"),
        QStringLiteral("Da. Da Dan. Dan Daniel"),
        QStringLiteral("Hos. Hos Ho. Ho Hosea"),
        QStringLiteral("Joel. Joel Joe. Joe"),
        QStringLiteral("Am. Am Amos Amo. Amo"),
        QStringLiteral("Ob. Ob Obad. Obad. Obadiah Oba. Oba"),
        QStringLiteral("Jon. Jon Jnh. Jnh. Jona. Jona Jonah"),
        QStringLiteral("Mi. Mi Mic. Mic Micah"),
        QStringLiteral("Na. Na Nah. Nah Nahum"),
        QStringLiteral("Hab. Hab Habak. Habak Habakkuk"),
        QStringLiteral("Zeph. Zeph Zep. Zep Zephaniah"),
        QStringLiteral("Hag. Hag Haggai"),
        QStringLiteral("Ze. Ze Zec. Zec Zech. Zech Zechariah"),
        QStringLiteral("Mal. Mal Malachi"),
        QStringLiteral("Mt. Mt Ma. Ma Matt. Matt Mat. Mat Matthew"),
        QStringLiteral("Mk. Mk Mar. Mar Mr. Mr Mrk. Mrk Mark"),
        QStringLiteral("Lk. Lk Lu. Lu Luk. Luk Luke"),
        QStringLiteral("Jn. Jn Jno. Jno Joh. Joh John"),
        QStringLiteral("Ac. Ac Act. Act Acts"),
        QStringLiteral("Ro. Ro Rom. Rom Romans"),
        QStringLiteral("1Co. 1Co 1Cor. 1Cor 1Corinth. 1Corinth 1Corinthians"),
        QStringLiteral("2Co. 2Co 2Cor. 2Cor 2Corinth. 2Corinth 2Corinthians"),
        QStringLiteral("Ga. Ga Gal. Gal Galat. Galat Galatians"),
        QStringLiteral("Eph. Eph Ep. Ep Ephes. Ephes Ephesians"),
        QStringLiteral("Php. Php Ph. Ph Phil. Phil Phi. Phi. Philip. Philip Philippians"),
        QStringLiteral("Col. Col Colos. Colos Colossians"),
        QStringLiteral("1Th. 1Th 1Thes. 1Thes 1Thess. 1Thess 1Thessalonians"),
        QStringLiteral("2Th. 2Th 2Thes. 2Thes 2Thess. 2Thess 2Thessalonians"),
        QStringLiteral("1Ti. 1Ti 1Tim. 1Tim 1Timothy"),
        QStringLiteral("2Ti. 2Ti 2Tim. 2Tim 2Timothy"),
        QStringLiteral("Tit. Tit Ti. Ti Titus"),
        QStringLiteral("Phm. Phm Phile. Phile Phlm. Phlm Philemon"),
        QStringLiteral("He. He Heb. Heb Hebr. Hebr Hebrews"),
        QStringLiteral("Jas. Jas Ja. Ja Jam. Jam Jms. Jms James"),
        QStringLiteral("1Pe. 1Pe 1Pet. 1Pet 1Peter"),
        QStringLiteral("2Pe. 2Pe 2Pet. 2Pet 2Peter"),
        QStringLiteral("1Jn. 1Jn 1Jo. 1Jo 1Joh. 1Joh 1Jno. 1Jno 1John"),
        QStringLiteral("2Jn. 2Jn 2Jo. 2Jo 2Joh. 2Joh 2Jno. 2Jno 2John"),
        QStringLiteral("3Jn. 3Jn 3Jo. 3Jo 3Joh. 3Joh 3Jno. 3Jno 3John"),
        QStringLiteral("Jud. Jud Jude Jd. Jd"),
        QStringLiteral("Rev. Rev Re. Re Rv. Rv Revelation"),
    };
    return names;
}

namespace {

// Whether the key is one of the list's abbreviations written without its dot ("Jn"
// for "Jn.").
bool ContainsWordWithoutDot(const QString& names, const QString& key)
{
    const QString k = key.trimmed();
    // With its dot typed, nothing was left out: going on would look for a word with two dots.
    if (k.isEmpty() || k.endsWith(QLatin1Char('.')))
        return false;
    for (const QString& word : names.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The length must differ by exactly the dot: "jn" accepts "jn." but not "jno.", which also
        // starts with "jn" and ends with a dot.
        if (word.size() == k.size() + 1 && word.endsWith(QLatin1Char('.')) && word.startsWith(k))
            return true;
    }
    return false;
}

// Splits text into name and numbers and finds the book the name stands for among
// names[1..last]: the first whose list of abbreviations holds it as a whole word (or
// run of words), else the first that lists it with a dot the text leaves out, else the
// first whose full name (fullNames, when given) it is.
bool MatchAddress(const QString& text, const QString* names, const QString* fullNames, int last, int& book,
                  int& chapter, int& verse, int& verse2)
{
    // The results are set before anything can fail, so a failed call leaves 1, 1, 0, 0 and not the
    // caller's old values. Book 1 is also a real answer: only the return value tells the two
    // apart.
    book = 1;
    chapter = 1;
    verse = 0;
    verse2 = 0;
    QString name;
    // The numbers are read into locals, so those of a text whose book is not found do not reach
    // the caller.
    int c = 1, v = 0, v2 = 0;
    if (!SplitAddress(text, name, c, v, v2))
        return false;
    const QString key = LowerKey(name);
    const auto found = [&](int i) {
        book = i;
        chapter = c;
        verse = v;
        verse2 = v2;
        return true;
    };
    // This pass goes through all books before the looser one starts. If book 5 lists only "Ab."
    // and book 9 lists "Ab", the text "Ab" means book 9.
    for (int i = 1; i <= last; ++i) {
        if (ContainsWord(names[i], key))
            return found(i);
    }
    // In the English list "Obad" stands only with its dot, so the name "Obad" is first found here,
    // as book 31.
    for (int i = 1; i <= last; ++i) {
        if (ContainsWordWithoutDot(names[i], key))
            return found(i);
    }
    if (fullNames) {
        const QString wanted = key.trimmed();
        for (int i = 1; i <= last; ++i) {
            // The whole name must be equal; one word of a longer name is not enough. Without the
            // test for an empty name, a text with no name would match a book whose full name is
            // empty.
            if (!wanted.isEmpty() && fullNames[i].trimmed().toLower() == wanted)
                return found(i);
        }
    }
    return false;
}

}  // namespace

// The smaller of BookQty and MaxBooks bounds the search; with a BookQty of 0 no book is tried and
// the result is false. The chapter is returned as SplitAddress read it, without regard to
// ChapterZero.
bool TBible::ParseAddress(const QString& text, int& book, int& chapter, int& verse, int& verse2) const
{
    return MatchAddress(text, ShortNames.data(), FullName.data(), std::min(BookQty, int(MaxBooks)), book, chapter,
                        verse, verse2);
}

bool TBible::ParseEnglishAddress(const QString& text, int& book, int& chapter, int& verse, int& verse2) const
{
    // The fixed 66 is the last index of the English list, so the book found does not depend on the
    // module's BookQty. Without full names the last pass is skipped.
    return MatchAddress(text, EnglishBookNames().data(), nullptr, 66, book, chapter, verse, verse2);
}

QString TBible::FullPassageSignature(int book, int chapter, int verse, int verse2) const
{
    const QString name = book >= 1 && book <= MaxBooks ? FullName[book] : QString();
    // With ChapterZero the module's first chapter is shown as 0, so chapter 4 reads "3". Widening
    // before the subtraction keeps the smallest int from overflowing.
    return Signature(name, QStringLiteral(" "), ChapterZero ? qint64(chapter) - 1 : qint64(chapter), verse, verse2);
}

QString TBible::HTMLPassageSignature(int book, int chapter, int verse, int verse2) const
{
    const QString name = book >= 1 && book <= MaxBooks ? HTMLName[book] : QString();
    return Signature(name, QStringLiteral(" "), ChapterZero ? qint64(chapter) - 1 : qint64(chapter), verse, verse2);
}

QString TBible::ShortPassageSignature(int book, int chapter, int verse, int verse2) const
{
    // A book number out of range gives an empty name and then no gap either, so the text is just
    // "3:16", where the full form would begin with a blank.
    const QString name = book >= 1 && book <= MaxBooks ? ShortName[book] : QString();
    // "Jn. 3:16", "John 3:16": an abbreviation that ends with its dot needs no blank
    const QString gap = name.isEmpty() || name.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(" ");
    const QString text = Signature(name, gap, ChapterZero ? qint64(chapter) - 1 : qint64(chapter), verse, verse2);
    return text;
}

// No blank is put after the name, whether it ends with a dot or not: "Jn.3:16", "John3:16". Verse
// 16 with end 0 and with end 16 give the same key.
QString TBible::KeyPassageSignature(int book, int chapter, int verse, int verse2) const
{
    const QString name = book >= 1 && book <= MaxBooks ? ShortName[book] : QString();
    return Signature(name, QString(), ChapterZero ? qint64(chapter) - 1 : qint64(chapter), verse, verse2);
}

}  // namespace engine
