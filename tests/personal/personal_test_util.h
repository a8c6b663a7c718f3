#pragma once
// Helpers of the tests of the reader's own data.
#include "engine/bible.h"
#include "tests/support/test_support.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace personaltest {

// The folder of a real module named by its role: "kjv" the Bible with Strong's numbers,
// "web" the one without, whatever their folders are called.
inline QString RealFolder(const char* module)
{
    return QLatin1String(module) == QLatin1String("kjv") ? testsupport::StrongsBible() : testsupport::PlainBible();
}

// A real module of the shared program folder with one chapter open.
inline void OpenRealChapter(engine::TBible& bible, const char* module, int book, int chapter)
{
    bible.LoadIniFile(testsupport::SharedProgramDir() + QLatin1Char('/') + RealFolder(module)
                      + QStringLiteral("/setup.ini"));
    bible.OpenChapter(book, chapter);
}

}  // namespace personaltest
