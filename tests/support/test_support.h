#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QString>

namespace testsupport {

// Folder of the real public-domain modules beside the clone ("" when absent).
QString SharedProgramDir();
// Folder of the small fixtures made for single cases (tests/fixtures).
QString FixturesDir();
// Writes bytes to a file, creating folders on the way; returns false on failure.
bool WriteFile(const QString& path, const QByteArray& bytes);
// Reads a whole file ("" on failure).
QByteArray ReadFile(const QString& path);
// Copies a folder with everything below it, for tests that change a fixture.
bool CopyFolder(const QString& from, const QString& to);

}  // namespace testsupport

// Skips the current test with a clear message when the real modules are not there.
#define LV_REQUIRE_SHARED_DATA()                                                         \
    do {                                                                                 \
        if (testsupport::SharedProgramDir().isEmpty())                                   \
            GTEST_SKIP() << "real modules (../shared/data/program) not found; skipped"; \
    } while (0)
