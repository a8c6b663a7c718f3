#pragma once
// Small helpers for the module tests: a fixed system code page for the length of a
// test, the fixture module, and descriptors written on the fly.
#include "platform/code_page.h"
#include "tests/support/test_support.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace biblestest {

// Holds the system code page at cp while it lives.
class CodePageScope {
public:
    explicit CodePageScope(int cp) { platform::SetSystemCodePage(cp); }
    ~CodePageScope() { platform::SetSystemCodePage(0); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};

// The descriptor of the small module of tests/fixtures/modules/tiny.
inline QString TinyModule()
{
    return testsupport::FixturesDir() + QStringLiteral("modules/tiny/setup.ini");
}

// Writes a module folder under dir: the descriptor (as given, line breaks and all)
// and any book files; returns the descriptor's path.
inline QString WriteModule(const QTemporaryDir& dir, const QString& folder, const QByteArray& descriptor,
                           std::initializer_list<std::pair<QString, QByteArray>> books = {})
{
    const QString base = dir.path() + QLatin1Char('/') + folder + QLatin1Char('/');
    testsupport::WriteFile(base + QStringLiteral("setup.ini"), descriptor);
    for (const auto& [name, bytes] : books)
        testsupport::WriteFile(base + name, bytes);
    return base + QStringLiteral("setup.ini");
}

}  // namespace biblestest
