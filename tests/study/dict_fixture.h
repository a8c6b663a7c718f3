#pragma once
// Small dictionaries written on the spot, for the study tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "study/dict.h"
#include "tests/support/test_support.h"

// Writes a dictionary named name of (headword, article) pairs as base.idx and base.htm
// in dir, and loads it.
inline study::TDict MakeDict(const QTemporaryDir& dir, const QString& base, const QString& name,
                             const std::vector<std::pair<const char*, const char*>>& entries)
{
    QByteArray index = name.toLatin1() + "\r\n";
    QByteArray articles;
    for (const auto& [word, article] : entries) {
        index += QByteArray(word) + "\r\n" + QByteArray::number(articles.size()) + "\r\n";
        articles += article;
    }
    const QString idx = dir.path() + QLatin1Char('/') + base + QStringLiteral(".idx");
    const QString htm = dir.path() + QLatin1Char('/') + base + QStringLiteral(".htm");
    EXPECT_TRUE(testsupport::WriteFile(idx, index));
    EXPECT_TRUE(testsupport::WriteFile(htm, articles));
    study::TDict d;
    EXPECT_TRUE(d.LoadIndex(idx, htm));
    return d;
}
