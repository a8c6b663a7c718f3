/*
 * Holds the fixed names of the 66 books and answers questions about them by book number, 1 for
 * Genesis to 66 for Revelation. A book's number is its row index plus one, so BookAt subtracts one
 * and BookByOsis adds one, and the order of the rows fixes the numbers and file names.
 * BookFileName and LinkName go through BookAt, which does the range check for them. The table is
 * constant and lives as long as the program, so callers may keep the pointers they get.
 */
#include "tools/import/book_table.h"

#include <QHash>

namespace lvimport {
namespace {

// Rows must stay in canon order and fill all kBookCount places: a moved row changes book numbers,
// and a missing one leaves null pointers at the end. The first word of shortNames matters, as
// LinkName takes it for links. The osis names must differ even when letter case is ignored, since
// a duplicate would replace the earlier number in the index of BookByOsis.
const BookInfo kBooks[kBookCount] = {
    {"Gen", "genesis", "Genesis", "Gen. Gen Ge. Ge Gn", "Ge"},
    {"Exod", "exodus", "Exodus", "Exod. Exod Ex. Ex Exo", "Ex"},
    {"Lev", "leviticus", "Leviticus", "Lev. Lev Le. Le Lv", "Le"},
    {"Num", "numbers", "Numbers", "Num. Num Nu. Nu Nm Nb", "Nu"},
    {"Deut", "deuteronomy", "Deuteronomy", "Deut. Deut De. De Dt Deu", "De"},
    {"Josh", "joshua", "Joshua", "Josh. Josh Jos. Jos Jsh", "Jos"},
    {"Judg", "judges", "Judges", "Judg. Judg Jdg. Jdg Jg", "Jdg"},
    {"Ruth", "ruth", "Ruth", "Ruth Ru. Ru Rth Rt", "Ru"},
    {"1Sam", "1samuel", "1 Samuel", "1Sam. 1Sam 1Sa. 1Sa 1Sm 1S", "1Sa"},
    {"2Sam", "2samuel", "2 Samuel", "2Sam. 2Sam 2Sa. 2Sa 2Sm 2S", "2Sa"},
    {"1Kgs", "1kings", "1 Kings", "1Kgs. 1Kgs 1Ki. 1Ki 1Kin 1K", "1Ki"},
    {"2Kgs", "2kings", "2 Kings", "2Kgs. 2Kgs 2Ki. 2Ki 2Kin 2K", "2Ki"},
    {"1Chr", "1chronicles", "1 Chronicles", "1Chr. 1Chr 1Ch. 1Ch 1Chron", "1Ch"},
    {"2Chr", "2chronicles", "2 Chronicles", "2Chr. 2Chr 2Ch. 2Ch 2Chron", "2Ch"},
    {"Ezra", "ezra", "Ezra", "Ezra Ezr. Ezr", "Ezr"},
    {"Neh", "nehemiah", "Nehemiah", "Neh. Neh Ne. Ne", "Ne"},
    {"Esth", "esther", "Esther", "Esth. Esth Es. Es Est", "Es"},
    {"Job", "job", "Job", "Job Jb", "Job"},
    {"Ps", "psalms", "Psalms", "Ps. Ps Psa Psalm Pss", "Ps"},
    {"Prov", "proverbs", "Proverbs", "Prov. Prov Pr. Pr Pro Prv", "Pr"},
    {"Eccl", "ecclesiastes", "Ecclesiastes", "Eccl. Eccl Ec. Ec Ecc Qoh", "Ec"},
    {"Song", "songofsolomon", "Song of Solomon", "Song. Song SS Sol Cant", "Song"},
    {"Isa", "isaiah", "Isaiah", "Isa. Isa Is", "Isa"},
    {"Jer", "jeremiah", "Jeremiah", "Jer. Jer Je Jr", "Jer"},
    {"Lam", "lamentations", "Lamentations", "Lam. Lam La. La Lm", "La"},
    {"Ezek", "ezekiel", "Ezekiel", "Ezek. Ezek Eze. Eze Ezk", "Eze"},
    {"Dan", "daniel", "Daniel", "Dan. Dan Da. Da Dn", "Da"},
    {"Hos", "hosea", "Hosea", "Hos. Hos Ho. Ho", "Ho"},
    {"Joel", "joel", "Joel", "Joel Joe. Joe Jl", "Joe"},
    {"Amos", "amos", "Amos", "Amos Am. Am", "Am"},
    {"Obad", "obadiah", "Obadiah", "Obad. Obad Ob. Ob Oba", "Ob"},
    {"Jonah", "jonah", "Jonah", "Jonah Jon. Jon Jnh", "Jon"},
    {"Mic", "micah", "Micah", "Mic. Mic Mi", "Mic"},
    {"Nah", "nahum", "Nahum", "Nah. Nah Na. Na", "Na"},
    {"Hab", "habakkuk", "Habakkuk", "Hab. Hab Hb", "Hab"},
    {"Zeph", "zephaniah", "Zephaniah", "Zeph. Zeph Zep. Zep Zp", "Zep"},
    {"Hag", "haggai", "Haggai", "Hag. Hag Hg", "Hag"},
    {"Zech", "zechariah", "Zechariah", "Zech. Zech Zec. Zec Zc", "Zec"},
    {"Mal", "malachi", "Malachi", "Mal. Mal Ml", "Mal"},
    {"Matt", "matthew", "Matthew", "Matt. Matt Mt. Mt Mat", "Mt"},
    {"Mark", "mark", "Mark", "Mark Mr. Mr Mk Mar", "Mr"},
    {"Luke", "luke", "Luke", "Luke Lu. Lu Lk Luk", "Lu"},
    {"John", "john", "John", "John Joh. Joh Jn Jhn", "Joh"},
    {"Acts", "acts", "Acts", "Acts Ac. Ac Act", "Ac"},
    {"Rom", "romans", "Romans", "Rom. Rom Ro. Ro Rm", "Ro"},
    {"1Cor", "1corinthians", "1 Corinthians", "1Cor. 1Cor 1Co. 1Co", "1Co"},
    {"2Cor", "2corinthians", "2 Corinthians", "2Cor. 2Cor 2Co. 2Co", "2Co"},
    {"Gal", "galatians", "Galatians", "Gal. Gal Ga. Ga", "Ga"},
    {"Eph", "ephesians", "Ephesians", "Eph. Eph Ep", "Eph"},
    {"Phil", "philippians", "Philippians", "Phil. Phil Php. Php Phi", "Php"},
    {"Col", "colossians", "Colossians", "Col. Col", "Col"},
    {"1Thess", "1thessalonians", "1 Thessalonians", "1Thess. 1Thess 1Th. 1Th 1Thes", "1Th"},
    {"2Thess", "2thessalonians", "2 Thessalonians", "2Thess. 2Thess 2Th. 2Th 2Thes", "2Th"},
    {"1Tim", "1timothy", "1 Timothy", "1Tim. 1Tim 1Ti. 1Ti 1Tm", "1Ti"},
    {"2Tim", "2timothy", "2 Timothy", "2Tim. 2Tim 2Ti. 2Ti 2Tm", "2Ti"},
    {"Titus", "titus", "Titus", "Titus Tit. Tit", "Tit"},
    {"Phlm", "philemon", "Philemon", "Phlm. Phlm Phm. Phm Philem", "Phm"},
    {"Heb", "hebrews", "Hebrews", "Heb. Heb", "Heb"},
    {"Jas", "james", "James", "Jas. Jas Jam Jm", "Jas"},
    {"1Pet", "1peter", "1 Peter", "1Pet. 1Pet 1Pe. 1Pe 1Pt", "1Pe"},
    {"2Pet", "2peter", "2 Peter", "2Pet. 2Pet 2Pe. 2Pe 2Pt", "2Pe"},
    {"1John", "1john", "1 John", "1John. 1John 1Jo. 1Jo 1Jn 1Joh", "1Jo"},
    {"2John", "2john", "2 John", "2John. 2John 2Jo. 2Jo 2Jn 2Joh", "2Jo"},
    {"3John", "3john", "3 John", "3John. 3John 3Jo. 3Jo 3Jn 3Joh", "3Jo"},
    {"Jude", "jude", "Jude", "Jude Jde", "Jude"},
    {"Rev", "revelation", "Revelation", "Rev. Rev Re. Re Rv Apoc", "Re"},
};

}  // namespace

// Both ends are tested before the row is addressed, so 0, the answer of BookByOsis for an unknown
// name, gives nullptr too.
const BookInfo* BookAt(int n)
{
    return n >= 1 && n <= kBookCount ? &kBooks[n - 1] : nullptr;
}

int BookByOsis(const QString& osis)
{
    // Built on the first call and shared by later ones; C++ runs the initialisation of a local
    // static once even when threads meet here.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // Keys are stored in small letters to match the lowered query: "1SAM" becomes "1sam",
        // which stands at row index 8 and gives 9.
        for (int i = 0; i < kBookCount; ++i)
            h.insert(QString::fromLatin1(kBooks[i].osis).toLower(), i + 1);
        return h;
    }();
    return index.value(osis.toLower(), 0);
}

QString BookFileName(int n, const QString& extension)
{
    const BookInfo* b = BookAt(n);
    if (!b)
        return {};
    // The number is padded with a zero to two digits, so the names sort in canon order: 8 with
    // "htm" gives "08_ruth.htm", 40 gives "40_matthew.htm".
    return QStringLiteral("%1_%2.%3").arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1String(b->fileStem), extension);
}

QString LinkName(int n)
{
    const BookInfo* b = BookAt(n);
    if (!b)
        return {};
    // Genesis yields "Gen." and then "Gen"; Ruth, whose first abbreviation has no dot, stays
    // "Ruth".
    QString first = QString::fromLatin1(b->shortNames).section(QLatin1Char(' '), 0, 0);
    if (first.endsWith(QLatin1Char('.')))
        first.chop(1);
    return first;
}

}  // namespace lvimport
