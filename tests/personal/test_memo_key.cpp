// The sorted wide list and the memo lookup that the chapter page makes per verse.
#include "personal/memo_key.h"

#include "engine/bible.h"
#include "engine/string_procs.h"
#include "tests/personal/personal_test_util.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace personal;

TEST(SortedStringList, KeepsCaseInsensitiveOrderAndRefusesEqualLines)
{
    TSortedStringList list;
    EXPECT_EQ(list.Add(QStringLiteral("beta")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("Alpha")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("gamma")), 2);
    EXPECT_EQ(list.Add(QStringLiteral("BETA")), -1);  // equal but for letter case
    EXPECT_EQ(list.Lines(), QStringList({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("GAMMA")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("delta")), -1);
}

TEST(MemoLookup, FindsEveryMemoWhereCaseAndPunctuationSortDifferently)
{
    // "_" sorts after capitals by code but before every letter when case is ignored,
    // so a search in code order would miss lines of this list
    TSortedStringList memos;
    QStringList keys;
    for (const char* module : {"_x", "ABC", "abd", "Abe", "_Y", "kjv", "KJV", "Zed", "zee", "a_b", "A[b"}) {
        for (int verse = 1; verse <= 12; ++verse) {
            const QString key = QString::fromLatin1(module) + QStringLiteral(" Gen1:%1 $$$").arg(verse);
            // texts that differ beyond letter case, so that no line is refused
            memos.Add(key + QStringLiteral(" memo %1").arg(keys.size()));
            keys.append(key);
        }
    }
    ASSERT_EQ(memos.Count(), keys.size());
    for (int k = 0; k < keys.size(); ++k) {
        const int i = FindMemo(memos, keys.at(k));
        ASSERT_GE(i, 0) << keys.at(k).toStdString();
        EXPECT_EQ(PartAfterSeparator(memos[i]), QStringLiteral("memo %1").arg(k));
    }
    EXPECT_EQ(FindMemo(memos, QStringLiteral("KJV Gen1:13 $$$")), -1);
    EXPECT_EQ(FindMemo(memos, QString()), -1);
    EXPECT_EQ(FindMemo(TSortedStringList(), QStringLiteral("KJV Gen1:1 $$$")), -1);
    // letter case of the key counts: the module "kjv" is not "KJV"
    EXPECT_EQ(MemoText(memos, QStringLiteral("kjv Gen1:2 $$$")), QStringLiteral("memo %1").arg(5 * 12 + 1));
    EXPECT_EQ(MemoText(memos, QStringLiteral("KJV Gen1:2 $$$")), QStringLiteral("memo %1").arg(6 * 12 + 1));
    EXPECT_EQ(MemoText(memos, QStringLiteral("kJv Gen1:2 $$$")), QString());
}

TEST(MemoLookup, KeyNamesModuleBookChapterAndVerse)
{
    TBible bible;
    bible.LoadIniFile(testsupport::FixturesDir() + QStringLiteral("program_shell/Alpha/setup.ini"));
    const QString key1 = MemoKey(bible, 1, 2, 1);
    EXPECT_EQ(key1, QStringLiteral("ALB ") + bible.KeyPassageSignature(1, 2, 1, 1) + QStringLiteral(" $$$"));
    TSortedStringList memos;
    memos.Add(MemoKey(bible, 1, 2, 12) + QStringLiteral(" twelve"));
    EXPECT_EQ(FindMemo(memos, key1), -1);  // verse 1 never finds verse 12's memo
    memos.Add(key1 + QStringLiteral("  one  "));
    EXPECT_EQ(MemoText(memos, key1), QStringLiteral("one"));
}
