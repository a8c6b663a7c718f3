#include "tools/import/locale_names.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include "tools/import/book_table.h"

namespace lvimport {
namespace {

// "I Samuel" (the English names of SWORD's locale files) -> "1 Samuel"
QString OurEnglishName(QString name)
{
    if (name.startsWith(QLatin1String("III ")))
        name = QStringLiteral("3 ") + name.mid(4);
    else if (name.startsWith(QLatin1String("II ")))
        name = QStringLiteral("2 ") + name.mid(3);
    else if (name.startsWith(QLatin1String("I ")))
        name = QStringLiteral("1 ") + name.mid(2);
    if (name == QLatin1String("Revelation of John"))
        name = QStringLiteral("Revelation");
    return name;
}

// "JN" -> "Jn", "1JN" -> "1Jn", "GÉNESIS" -> "Génesis"
QString AsWritten(const QString& upper)
{
    QString out = upper.toLower();
    for (QChar& c : out)
        if (c.isLetter()) {
            c = c.toUpper();
            break;
        }
    return out;
}

}  // namespace

QString DefaultLocaleFolder()
{
    return QStringLiteral("/usr/share/sword/locales.d");
}

LocalBookNames ParseLocaleBookNames(const QString& text)
{
    QMap<QString, QString> names;        // English SWORD name -> local name
    QMap<QString, QString> preferred;    // OSIS -> preferred abbreviation
    QList<QPair<QString, int>> abbrevs;  // upper-case abbreviation -> book, in file order
    QString section;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        if (value.isEmpty())
            continue;
        if (section == QLatin1String("Text"))
            names.insert(key, value);
        else if (section == QLatin1String("Pref Abbrevs"))
            preferred.insert(key, value);
        else if (section == QLatin1String("Book Abbrevs")) {
            const int book = BookByOsis(value);
            if (book > 0)
                abbrevs << qMakePair(key.toUpper(), book);
        }
    }
    QMap<QString, int> byUpper;  // the local abbreviations, for the full names' books
    for (const auto& a : abbrevs)
        byUpper.insert(a.first, a.second);

    QStringList full(kBookCount);
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        int book = 0;
        const QString english = OurEnglishName(it.key());
        for (int n = 1; n <= kBookCount && !book; ++n)
            if (english == QLatin1String(BookAt(n)->fullName))
                book = n;
        if (!book)
            book = byUpper.value(it.value().toUpper());
        if (book > 0 && full[book - 1].isEmpty())
            full[book - 1] = it.value();
    }
    int named = 0;
    for (const QString& f : full)
        named += f.isEmpty() ? 0 : 1;
    LocalBookNames out;
    if (named < kBookCount / 2)
        return out;  // a file of interface texts only

    // every book's own abbreviations: the preferred one with and without its dot, the
    // one-word abbreviations of the file, then the full name when it is one word
    QList<QStringList> local(kBookCount);
    auto add = [&](int book, QString token) {
        token.remove(QLatin1Char(' '));
        if (!token.isEmpty() && !local[book - 1].contains(token, Qt::CaseInsensitive))
            local[book - 1] << token;
    };
    for (int n = 1; n <= kBookCount; ++n) {
        if (full[n - 1].isEmpty())
            full[n - 1] = QLatin1String(BookAt(n)->fullName);
        const QString pref = preferred.value(QLatin1String(BookAt(n)->osis));
        if (!pref.isEmpty()) {
            QString bare = pref;
            bare.remove(QLatin1Char(' '));
            if (!bare.endsWith(QLatin1Char('.')))
                add(n, bare + QLatin1Char('.'));
            add(n, bare);
        }
    }
    for (const auto& a : abbrevs)
        if (!a.first.contains(QLatin1Char(' ')) && a.first.size() <= 8)
            add(a.second, AsWritten(a.first));
    for (int n = 1; n <= kBookCount; ++n)
        if (!full[n - 1].contains(QLatin1Char(' ')))
            add(n, full[n - 1]);
    // the English ones that mean no other book in this language (with or without a dot)
    auto key = [](QString t) {
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t.toLower();
    };
    QMap<QString, int> owner;
    for (int n = kBookCount; n >= 1; --n)
        for (const QString& t : local[n - 1])
            owner.insert(key(t), n);
    for (int n = 1; n <= kBookCount; ++n) {
        // a word the language gives two books stays with the first
        QStringList own;
        for (const QString& t : local[n - 1])
            if (owner.value(key(t)) == n)
                own << t;
        local[n - 1] = own;
    }
    for (int n = 1; n <= kBookCount; ++n)
        for (const QString& t : QString::fromLatin1(BookAt(n)->shortNames).split(QLatin1Char(' ')))
            if (owner.value(key(t), n) == n)
                add(n, t);
    out.fullNames = full;
    for (const QStringList& l : local)
        out.shortNames << l.join(QLatin1Char(' '));
    return out;
}

LocalBookNames ReadLocaleBookNames(const QString& folder, const QString& language)
{
    QString lang = language.trimmed();
    lang.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString base = lang.section(QLatin1Char('_'), 0, 0).toLower();
    if (base.isEmpty() || base == QLatin1String("en"))
        return {};
    const QDir dir(folder);
    QStringList candidates;
    for (const QString& l : {lang, base})
        candidates << l + QStringLiteral("-utf8.conf") << l + QStringLiteral(".conf");
    for (const QString& name : candidates) {
        // the file names' letter case varies ("pt_BR-utf8.conf")
        QString found;
        for (const QString& e : dir.entryList(QDir::Files))
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                found = e;
        if (found.isEmpty())
            continue;
        QFile f(dir.filePath(found));
        if (!f.open(QIODevice::ReadOnly) || f.size() > 4 * 1024 * 1024)
            continue;
        const QByteArray bytes = f.readAll();
        // the older files are in an 8-bit code page (ISO 8859-1 for the Latin languages)
        QString text = QString::fromUtf8(bytes);
        if (text.contains(QChar::ReplacementCharacter))
            text = QString::fromLatin1(bytes);
        const LocalBookNames names = ParseLocaleBookNames(text);
        if (!names.IsEmpty())
            return names;
    }
    return {};
}

}  // namespace lvimport
