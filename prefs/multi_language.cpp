/*
 * Adds to the key-and-value lookups what translating a form needs: setting unreadable lines aside,
 * reducing text to the file's code page and splitting item lists. SetAsideBrokenLines changes the
 * loaded Strings, so it belongs after loading and before the values are read; with "CodePage"
 * among its integer keys, a bad number there no longer makes CodePage throw.
 */
#include "prefs/multi_language.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"

using engine::StrToInt;
using engine::TrimText;
using engine::ValueOfLine;

namespace prefs {

namespace {

const QString kCodePageKey = QStringLiteral("CodePage");

}  // namespace

QList<TBrokenLine> TMultiLanguage::SetAsideBrokenLines(const QStringList& integerKeys)
{
    QList<TBrokenLine> broken;
    for (int i = 0; i < Strings.size(); ++i) {
        const QString line = TrimText(Strings[i]);
        // These lines are passed over before the test for "=", which a plain comment or section
        // line would fail.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) ||
            (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))))
            continue;
        bool bad = !line.contains(QLatin1Char('='));
        if (!bad && integerKeys.contains(KeyOfLine(line).toString())) {
            int number = 0;
            bad = !engine::TryStrToInt(ValueOfLine(line), number);
        }
        if (bad) {
            broken.append({i + 1, Strings[i]});
            // The line is emptied and not removed, so that i + 1 stays the right number for the
            // lines after it.
            Strings[i].clear();
        }
    }
    return broken;
}

bool TMultiLanguage::HasCodePage() const
{
    return HasKey(kCodePageKey);
}

int TMultiLanguage::CodePage() const
{
    const int i = FindKey(kCodePageKey);
    return i < 0 ? 0 : StrToInt(ValueAt(i));
}

QString TMultiLanguage::PropertyText(const QString& text) const
{
    if (!HasCodePage())
        return text;
    const int cp = CodePage();
    return platform::Decode(platform::Encode(text, cp), cp);
}

QStringList TMultiLanguage::SplitItems(const QString& text) const
{
    QStringList items;
    QString rest = text;
    // An empty separator would be found at position 0 again and again, and the loop would not end.
    if (!Separator.isEmpty()) {
        int at;
        while ((at = rest.indexOf(Separator)) >= 0) {
            items.append(PropertyText(TrimText(rest.left(at))));
            rest.remove(0, at + Separator.size());
        }
    }
    // What follows the last separator counts only when it has text: "a, b,,c," gives "a", "b", ""
    // and "c".
    const QString last = TrimText(rest);
    if (!last.isEmpty())
        items.append(PropertyText(last));
    return items;
}

}  // namespace prefs
