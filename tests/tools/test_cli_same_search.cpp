// The command line's search and the window's (the reader the search page drives) find
// the same verses for the same text and options.
#include "shell/compose_chapter.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Case {
    const char* module;  // "kjv": the Bible with Strong's numbers, "web": the one without
    const char* typed;
    QStringList flags;  // the command line's options
};

// The search page's boxes the command line's options stand for.
navigation::TSearchBoxes BoxesOf(const QStringList& flags)
{
    navigation::TSearchBoxes b;
    b.WholeWords = !flags.contains(QStringLiteral("--parts"));
    b.AtLeastOneWord = flags.contains(QStringLiteral("--any"));
    b.InOrder = flags.contains(QStringLiteral("--order"));
    b.CaseSensitive = flags.contains(QStringLiteral("--case"));
    b.ExactPhrase = flags.contains(QStringLiteral("--phrase"));
    b.IgnoreAccents = flags.contains(QStringLiteral("--accents"));
    return b;
}

// The books of "--books A-B", every book without it.
engine::TBookSet BooksOf(const QStringList& flags)
{
    engine::TBookSet books;
    const qsizetype at = flags.indexOf(QStringLiteral("--books"));
    if (at < 0 || at + 1 >= flags.size()) {
        books.set();
        return books;
    }
    const QStringList range = flags.at(at + 1).split(QLatin1Char('-'));
    for (int b = range.first().toInt(); b <= range.last().toInt(); ++b)
        books.set(std::size_t(b - 1));
    return books;
}

// The references of the verses the reader's search found, in their order.
QStringList ReaderHits(shell::TReader& reader, const Case& c)
{
    const navigation::TSearchRequest request = navigation::SearchRequestOf(
        reader.Session().MainBook, QString::fromUtf8(c.typed), BoxesOf(c.flags), BooksOf(c.flags), false);
    reader.StartSearch(request);
    reader.WaitForSearch();
    static const QRegularExpression reference(QStringLiteral("^<a href=\"[^\"]*\">([^<]*)</a>"));
    QStringList hits;
    for (const QString& line : reader.SearchResults())
        hits << reference.match(line).captured(1);
    return hits;
}

// The references of the verses the command line printed (the last line is the count).
QStringList CliHits(const QString& module, const Case& c, QString& count)
{
    const TCliRun r = RunCli(QStringList{QStringLiteral("search"), module, QString::fromUtf8(c.typed)} + c.flags);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    count = lines.isEmpty() ? QString() : lines.takeLast();
    QStringList hits;
    for (const QString& line : lines)
        hits << line.section(QLatin1Char('\t'), 0, 0);
    return hits;
}

}  // namespace

TEST(CliAndWindow, OneQueryFindsTheSameVerses)
{
    LV_REQUIRE_SHARED_DATA();
    const std::vector<Case> cases = {
        {"kjv", "living, water", {}},
        {"kjv", "love.", {}},
        {"kjv", "\"son; god?\"", {QStringLiteral("--order")}},
        {"kjv", "in the beginning,", {QStringLiteral("--phrase")}},
        {"kjv", "faith hope", {QStringLiteral("--any")}},
        {"kjv", "righteous", {QStringLiteral("--parts")}},
        {"kjv", "Lord", {QStringLiteral("--case"), QStringLiteral("--books"), QStringLiteral("19")}},
        {"kjv", "H430;", {QStringLiteral("--books"), QStringLiteral("1-2")}},
        {"kjv", "G26", {}},
        {"kjv", "love", {QStringLiteral("--books"), QStringLiteral("40-43")}},
        {"web", "living water", {QStringLiteral("--phrase")}},
        {"web", "shepherd", {QStringLiteral("--accents")}},
        {"web", " ,.; ", {}},
    };
    for (const char* role : {"kjv", "web"}) {
        const QString folder =
            QString::fromLatin1(role) == QLatin1String("kjv") ? testsupport::StrongsBible() : testsupport::PlainBible();
        ASSERT_FALSE(folder.isEmpty()) << role;
        shell::TSession session;
        session.ProgramPath = testsupport::SharedProgramDir();
        session.PageTemplate = shell::BuiltInPageTemplate;
        shell::TReader reader(session);
        reader.Go(QStringLiteral("go %1 1 1").arg(folder));
        ASSERT_FALSE(session.MainBook.IniFile.isEmpty()) << folder.toStdString();
        for (const Case& c : cases) {
            if (qstrcmp(c.module, role) != 0)
                continue;
            const QString what = QString::fromUtf8(c.typed) + QLatin1Char(' ') + c.flags.join(QLatin1Char(' '));
            QString count;
            const QStringList cli = CliHits(folder, c, count);
            const QStringList window = ReaderHits(reader, c);
            EXPECT_EQ(cli, window) << what.toStdString();
            EXPECT_EQ(count, QString::number(window.size())) << what.toStdString();
            // every row but the one with nothing left to search finds something
            EXPECT_EQ(window.isEmpty(), QString::fromUtf8(c.typed).trimmed() == QLatin1String(",.;"))
                << what.toStdString();
        }
    }
}
