#pragma once
// Helpers of the tests of the reader's own data.
#include "engine/bible.h"
#include "personal/memo_store.h"
#include "tests/support/test_support.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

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
    bible.LoadIniFile(testsupport::SharedProgramDir() + QLatin1Char('/') + RealFolder(module) +
                      QStringLiteral("/setup.ini"));
    bible.OpenChapter(book, chapter);
}

// A memo list with its file in a folder of its own.
class MemoStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    engine::TSortedStringList list;
    QString file() const { return dir.filePath(QStringLiteral("memos.ini")); }
    // What a program started afresh would read.
    QStringList OnDisk() const
    {
        engine::TSortedStringList fresh;
        personal::TMemoStore(fresh, file()).Load();
        return fresh.Lines();
    }
};

inline const QString kKey1 = QStringLiteral("WEB John3:1 $$$");
inline const QString kKey12 = QStringLiteral("WEB John3:12 $$$");

}  // namespace personaltest
