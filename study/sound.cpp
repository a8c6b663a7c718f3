/*
 * Composes the relative names to try for a chapter's recording; whether such a file exists is left
 * to the caller.
 */
#include "study/sound.h"

#include "engine/bible.h"

namespace study {

QStringList SoundCandidates(const engine::TBible& module)
{
    if (!module.Bible)
        return {};
    int book = 0, chapter = 0, verse = 0;
    module.ModuleToCommon(module.CurBook, module.CurChapter, 1, book, chapter, verse);
    const QString folder = module.SoundDirectory.isEmpty() ? QStringLiteral("Sounds") : module.SoundDirectory;
    const QString bookText = QStringLiteral("%1").arg(book, 2, 10, QLatin1Char('0'));
    QStringList names;
    // The widths are minimums: chapter 7 of book 1 gives 01\007 before 01\07, while from chapter
    // 100 on both passes yield the same two names.
    for (const int width : {3, 2}) {
        const QString base = folder + QLatin1Char('\\') + bookText + QLatin1Char('\\') +
                             QStringLiteral("%1").arg(chapter, width, 10, QLatin1Char('0'));
        names << base + QStringLiteral(".wav") << base + QStringLiteral(".mp3");
    }
    return names;
}

}  // namespace study
