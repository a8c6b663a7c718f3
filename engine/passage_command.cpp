/*
 * Turns a passage command into its text and back. Format and Parse each walk the four numbers
 * through an array in the order book, chapter, verse, verse2, and the two arrays must keep the
 * same order.
 */
#include "engine/passage_command.h"

#include "engine/errors.h"
#include "engine/string_procs.h"

namespace engine {

QString TPassageCommand::Format() const
{
    // Parse takes the four words after the module as numbers before it looks for "$$$", so a
    // display text after fewer would land in a number field and throw.
    const int numbers = Display ? 4 : Numbers;
    const int fields[] = {Book, Chapter, Verse, Verse2};
    // joined piece by piece: a folder name or a display text may hold "%1" itself
    QString text = QStringLiteral("go ") + Module;
    for (int i = 0; i < numbers && i < 4; ++i)
        text += QLatin1Char(' ') + QString::number(fields[i]);
    if (Display)
        text += QStringLiteral(" $$$") + *Display;
    return text;
}

TPassageCommand TPassageCommand::Parse(const QString& command)
{
    QString rest = command;
    CutFirstWord(rest);  // "go"
    TPassageCommand p;
    p.Module = CutFirstWord(rest);
    QString words[4];
    for (QString& word : words)
        word = CutFirstWord(rest);
    int* const fields[] = {&p.Book, &p.Chapter, &p.Verse, &p.Verse2};
    p.Numbers = 0;
    for (int i = 0; i < 4; ++i) {
        if (words[i].isEmpty())
            continue;
        *fields[i] = StrToInt(words[i]);
        // "go KJV 1 3" ends with Numbers 2, and Verse and Verse2 keep their defaults 1 and 0.
        p.Numbers = i + 1;
    }
    const QString tail = TrimText(rest);
    if (tail.startsWith(QLatin1String("$$$")))
        p.Display = TrimText(tail.mid(3));
    return p;
}

}  // namespace engine
