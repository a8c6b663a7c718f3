#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// Folder (ending with "/") of the real public-domain modules: $LUMENVERA_TEST_DATA when
// set, else the one scripts/import-test-data.sh imports into the build folder; "" when it
// holds no Bible.
QString SharedProgramDir();
// The real modules by their role, as folder names relative to SharedProgramDir()
// (whatever the folders are called: "kjv" beside the clone, "engkjv2006eb" when
// imported from the SWORD modules); "" when there is none.
QString StrongsBible();  // a Bible with Strong's numbers ("kjv")
QString PlainBible();    // a Bible without them ("web")
QString Commentary();    // a commentary, "Commentaries/..." ("Commentaries/mhcc")
QString Dictionary();    // a dictionary without its extension, "Dictionaries/..." ("Dictionaries/naves")
// The BibleName of the module in folder (relative to SharedProgramDir()).
QString ModuleName(const QString& folder);
// Its BibleShortName.
QString ShortName(const QString& folder);
// The folders of every Bible of the program folder, sorted by name (letter case ignored).
QStringList Bibles();
// The name the real Hebrew or Greek Strong's lexicon gives itself (its index's first
// line: "Strong's Hebrew Lexicon", or whatever the imported one is called).
QString LexiconName(bool hebrew);

// A verse of the real cross-reference library (TSK/, English numbering), found by what
// the library holds.
struct TXRefSample {
    int Book = 0;  // 0: none found
    int Chapter = 0;
    int Verse = 0;
    QString References;  // its line's value, "Ge 8:13-19; Ps 116:7"
};
// The first verse, in book order, among whose references is a range within one chapter
// ("Ge 8:13-19").
TXRefSample XRefVerseWithRange();
// The first verse of Genesis 1 the library has no references for (0 when it has some for all).
int XRefVerseWithoutReferences();
// The single passages a library line names: "Ge 2:4,7; Mt 19:4-6" holds three.
int XRefPassageCount(const QString& references);
// Folder of the small fixtures made for single cases (tests/fixtures).
QString FixturesDir();
// Writes bytes to a file, creating folders on the way; returns false on failure.
bool WriteFile(const QString& path, const QByteArray& bytes);
// Reads a whole file ("" on failure).
QByteArray ReadFile(const QString& path);
// The pages of a PDF file, counted from its page objects (-1 when it cannot be read).
int PdfPageCount(const QString& file);
// Copies a folder with everything below it, for tests that change a fixture.
bool CopyFolder(const QString& from, const QString& to);
// Every file and folder under folder, each file with a checksum of its bytes, sorted:
// "what the folder is", to compare before and after.
QStringList FolderSnapshot(const QString& folder);
// Handles events until the condition holds; false when it does not within ms.
bool WaitFor(const std::function<bool()>& condition, int ms = 120000);

}  // namespace testsupport

// Skips the current test with a clear message when the real modules are not there
// (scripts/test.sh always provides them).
#define LV_REQUIRE_SHARED_DATA()                                                                    \
    do {                                                                                            \
        if (testsupport::SharedProgramDir().isEmpty())                                              \
            GTEST_SKIP() << "real modules not found (set LUMENVERA_TEST_DATA to a program folder, " \
                            "e.g. one made by lumenvera-import, or run scripts/test.sh); skipped";  \
    } while (0)
