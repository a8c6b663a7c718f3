// The names under which the recording of the chapter on screen is looked for.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "engine/bible.h"
#include "study/sound.h"
#include "tests/support/test_support.h"

using study::SoundCandidates;

// Compares the recording names SoundCandidates gives for a module's current book and chapter with
// the expected four, in the order in which they are tried. Each case loads a real module's setup,
// overrides the fields the names depend on, and checks the whole list. A second test needs no
// shared data: it only shows that a module that is not a Bible gets no names.
TEST(SoundCandidates, FourNamesInTheOrderTried)
{
    LV_REQUIRE_SHARED_DATA();
    const struct {
        const char* what;
        int book, chapter;
        bool newTestamentOnly;
        bool englishPsalms;
        const char* soundDirectory;
        QStringList expected;
    } cases[] = {
        {"Genesis 1",
         1,
         1,
         false,
         true,
         "",
         {"Sounds\\01\\001.wav", "Sounds\\01\\001.mp3", "Sounds\\01\\01.wav", "Sounds\\01\\01.mp3"}},
        {"Psalm 119 of the common numbering: three digits are not shortened",
         19,
         119,
         false,
         false,
         "",
         {"Sounds\\19\\119.wav", "Sounds\\19\\119.mp3", "Sounds\\19\\119.wav", "Sounds\\19\\119.mp3"}},
        {"Psalm 119 of the English numbering is 118 of the common one",
         19,
         119,
         false,
         true,
         "",
         {"Sounds\\19\\118.wav", "Sounds\\19\\118.mp3", "Sounds\\19\\118.wav", "Sounds\\19\\118.mp3"}},
        {"the module's own folder, no falling back",
         43,
         3,
         false,
         true,
         "Audio\\kjv",
         {"Audio\\kjv\\43\\003.wav", "Audio\\kjv\\43\\003.mp3", "Audio\\kjv\\43\\03.wav", "Audio\\kjv\\43\\03.mp3"}},
        {"Matthew of a New-Testament-only module is book 40",
         1,
         5,
         true,
         true,
         "",
         {"Sounds\\40\\005.wav", "Sounds\\40\\005.mp3", "Sounds\\40\\05.wav", "Sounds\\40\\05.mp3"}},
    };
    for (const auto& c : cases) {
        engine::TBible module;
        // Loaded first, so that the values assigned below are the ones the name building sees,
        // whatever the setup holds.
        module.LoadIniFile(testsupport::SharedProgramDir() + testsupport::StrongsBible() +
                           QStringLiteral("/setup.ini"));
        // Without an Old Testament, book 1 is Matthew, and the 39 missing books are added: 1 + 39
        // gives folder 40.
        module.OldTestament = !c.newTestamentOnly;
        module.EnglishPsalms = c.englishPsalms;
        if (!c.englishPsalms)
            module.ChapterQty[45] = 17;  // no longer the English order of books either
        module.SoundDirectory = QString::fromUtf8(c.soundDirectory);
        module.CurBook = c.book;
        module.CurChapter = c.chapter;
        // Joined into one string, so that a wrong name, a missing name and a wrong order all fail,
        // and the failure shows both lists in full.
        EXPECT_EQ(SoundCandidates(module).join(QLatin1Char(' ')).toStdString(),
                  c.expected.join(QLatin1Char(' ')).toStdString())
            << c.what;
    }
}

TEST(SoundCandidates, NoneForABook)
{
    engine::TBible module;
    module.Bible = false;
    EXPECT_TRUE(SoundCandidates(module).isEmpty());
}
