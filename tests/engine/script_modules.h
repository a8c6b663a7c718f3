#pragma once
// Small modules in several scripts, each written in a single-byte code page and in
// UTF-8, for the tests that read, search, mark and copy them on several locales; and
// the real Spanish Bible when the real modules hold it.
#include "engine/bible.h"
#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace scripttest {

// The system code pages the tables run on: an English, a Russian and a Greek locale.
inline const int Locales[] = {1252, 1251, 1253};

struct TScriptBook {
    QString FullName;
    QString ShortNames;
    QStringList Verses;  // chapter 1, verse 1 first, without their numbers
};

struct TScriptModule {
    QString Folder;  // "" for the real Spanish Bible (found in the real modules)
    int CodePage = 0;
    QString Name;
    QString Alphabet;  // "" for the default
    TScriptBook Books[2];
    // a reference in the module's language, and the place it names
    QString Reference;
    int Book = 0, Chapter = 0, Verse = 0;
    // a query with letters beyond ASCII (whole words, all words, ignore case), the
    // verses it finds, and the word as the verses write it
    QString Query;
    int Found = 0;
    QString FoundWord;
    // a verse to copy (and a reference to it), and text its copy holds
    int CopyBook = 0, CopyChapter = 0, CopyVerse = 0;
    QString CopyReference;
    QString CopyText;
};

inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

inline TScriptModule Cyrillic(int codePage)
{
    TScriptModule m;
    m.Folder = QStringLiteral("rus%1").arg(codePage);
    m.CodePage = codePage;
    m.Name = U("Русский тестовый перевод");
    m.Books[0] = {U("Бытие"),
                  U("Быт. Быт Бытие"),
                  {U("В начале сотворил Бог небо и землю."), U("Земля же была безвидна и пуста, и тьма над бездною."),
                   U("И сказал Бог: да будет свет. И стал свет.")}};
    m.Books[1] = {
        U("Исход"), U("Исх. Исх Исход"), {U("Вот имена сынов Израилевых."), U("И увидел Бог Свет, что он хорош.")}};
    m.Reference = U("Быт 1:3");
    m.Book = 1, m.Chapter = 1, m.Verse = 3;
    m.Query = U("свет");
    m.Found = 2;
    m.FoundWord = U("свет");
    m.CopyBook = 1, m.CopyChapter = 1, m.CopyVerse = 3;
    m.CopyReference = U("Бытие 1:3");
    m.CopyText = U("И сказал Бог: да будет свет.");
    return m;
}

inline TScriptModule Greek(int codePage)
{
    TScriptModule m;
    m.Folder = QStringLiteral("grc%1").arg(codePage);
    m.CodePage = codePage;
    m.Name = U("Ελληνική δοκιμή");
    m.Alphabet = U("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώΆΈΉΊΌΎΏϊϋΐΰ");
    m.Books[0] = {U("Γένεσις"),
                  U("Γεν. Γεν Γένεσις"),
                  {U("Εν αρχή εποίησεν ο Θεός τον ουρανόν και την γην."), U("Η δε γη ήτο άμορφος και έρημος."),
                   U("Και είπεν ο Θεός, Γενηθήτω φως, και εγένετο φως.")}};
    m.Books[1] = {U("Έξοδος"), U("Εξ. Εξ Έξοδος"), {U("Ταύτα δε είναι τα ονόματα."), U("Και είδεν ο Θεός το φως.")}};
    m.Reference = U("Γεν 1:2");
    m.Book = 1, m.Chapter = 1, m.Verse = 2;
    m.Query = U("θεός");
    m.Found = 3;
    m.FoundWord = U("Θεός");
    m.CopyBook = 2, m.CopyChapter = 1, m.CopyVerse = 2;
    m.CopyReference = U("Εξ. 1:2");
    m.CopyText = U("Και είδεν ο Θεός το φως.");
    return m;
}

inline TScriptModule Hebrew(int codePage)
{
    TScriptModule m;
    m.Folder = QStringLiteral("heb%1").arg(codePage);
    m.CodePage = codePage;
    m.Name = U("עברית ניסיון");
    m.Alphabet = U("אבגדהוזחטיךכלםמןנסעףפץצקרשת");
    m.Books[0] = {
        U("בראשית"),
        U("בר. בר בראשית"),
        {U("בראשית ברא אלהים את השמים ואת הארץ."), U("והארץ היתה תהו ובהו."), U("ויאמר אלהים יהי אור ויהי אור.")}};
    m.Books[1] = {U("שמות"), U("שמ. שמ שמות"), {U("ואלה שמות בני ישראל."), U("וירא אלהים את האור.")}};
    m.Reference = U("שמ 1:2");
    m.Book = 2, m.Chapter = 1, m.Verse = 2;
    m.Query = U("אור");
    m.Found = 1;  // "האור" is another word
    m.FoundWord = U("אור");
    m.CopyBook = 1, m.CopyChapter = 1, m.CopyVerse = 1;
    m.CopyReference = U("בראשית 1:1");
    m.CopyText = U("בראשית ברא אלהים את השמים ואת הארץ.");
    return m;
}

// The small modules: every script in its single-byte code page and in UTF-8.
inline std::vector<TScriptModule> SmallModules()
{
    return {Cyrillic(1251), Cyrillic(65001), Greek(1253), Greek(65001), Hebrew(1255), Hebrew(65001)};
}

// The real Spanish Bible (Reina-Valera 1909), found by its first book's name.
inline TScriptModule Spanish()
{
    TScriptModule m;
    m.Reference = U("Juan 3:16");
    m.Book = 43, m.Chapter = 3, m.Verse = 16;
    m.Query = U("unigénito");
    m.Found = 9;  // tools/verse-count.py
    m.FoundWord = U("unigénito");
    m.CopyBook = 43, m.CopyChapter = 3, m.CopyVerse = 4;
    m.CopyReference = U("Juan 3:4");
    m.CopyText = U("Dícele Nicodemo: ¿Cómo puede el hombre nacer siendo viejo?");
    return m;
}

// The descriptor of the Spanish Bible among the real modules; "" when they hold none.
inline QString SpanishDescriptor()
{
    const QString program = testsupport::SharedProgramDir();
    if (program.isEmpty())
        return {};
    for (const QString& folder : testsupport::Bibles()) {
        const QString ini = program + folder + QStringLiteral("/setup.ini");
        if (testsupport::ReadFile(ini).contains("BookQty") && testsupport::ReadFile(ini).contains("Juan"))
            return ini;
    }
    return {};
}

// Writes the module under dir (a folder of its own) and returns its descriptor: the
// descriptor and the books in the module's code page, without a byte-order mark.
inline QString WriteScriptModule(const QTemporaryDir& dir, const TScriptModule& m)
{
    const int cp = m.CodePage;
    const auto line = [cp](const QString& key, const QString& value) {
        return platform::Encode(key + QStringLiteral(" = ") + value + QStringLiteral("\r\n"), cp);
    };
    QByteArray ini = line(QStringLiteral("BibleName"), m.Name);
    ini += line(QStringLiteral("BibleShortName"), m.Name.left(3));
    ini += line(QStringLiteral("NewTestament"), QStringLiteral("N"));
    ini += line(QStringLiteral("ChapterSign"), QStringLiteral("<h4>"));
    ini += line(QStringLiteral("VerseSign"), QStringLiteral("<p>"));
    ini += line(QStringLiteral("CodePage"), QString::number(cp));
    if (!m.Alphabet.isEmpty())
        ini += line(QStringLiteral("Alphabet"), m.Alphabet);
    ini += line(QStringLiteral("BookQty"), QStringLiteral("2"));
    const QString base = dir.path() + QLatin1Char('/') + m.Folder + QLatin1Char('/');
    for (int b = 0; b < 2; ++b) {
        const QString file = QStringLiteral("%1.htm").arg(b + 1);
        ini += line(QStringLiteral("PathName"), file);
        ini += line(QStringLiteral("FullName"), m.Books[b].FullName);
        ini += line(QStringLiteral("ShortName"), m.Books[b].ShortNames);
        ini += line(QStringLiteral("ChapterQty"), QStringLiteral("1"));
        QString text = QStringLiteral("<h4>%1 1</h4>\r\n").arg(m.Books[b].FullName);
        for (int v = 0; v < m.Books[b].Verses.size(); ++v)
            text += QStringLiteral("<p><sup>%1</sup> %2\r\n").arg(v + 1).arg(m.Books[b].Verses.at(v));
        testsupport::WriteFile(base + file, platform::Encode(text, cp));
    }
    testsupport::WriteFile(base + QStringLiteral("setup.ini"), ini);
    return base + QStringLiteral("setup.ini");
}

// Holds the system code page at cp while it lives.
class LocaleScope {
public:
    explicit LocaleScope(int cp) { platform::SetSystemCodePage(cp); }
    ~LocaleScope() { platform::SetSystemCodePage(0); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};

// Loads each small module, and the Spanish Bible when the real modules hold it, on
// every locale in turn and hands it to check with that locale in effect.
inline void ForEveryModuleOnEveryLocale(const std::function<void(const TScriptModule&, engine::TBible&)>& check)
{
    std::vector<TScriptModule> modules = SmallModules();
    if (!SpanishDescriptor().isEmpty())
        modules.push_back(Spanish());
    for (const TScriptModule& m : modules) {
        QTemporaryDir dir;
        const QString ini = m.Folder.isEmpty() ? SpanishDescriptor() : WriteScriptModule(dir, m);
        for (const int locale : Locales) {
            SCOPED_TRACE(QStringLiteral("%1 on %2").arg(ini).arg(locale).toStdString());
            const LocaleScope scope(locale);
            engine::TBible bible;
            bible.LoadIniFile(ini);
            check(m, bible);
        }
    }
}

}  // namespace scripttest
