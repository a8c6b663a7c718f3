#pragma once
// Small modules made of a real Bible for one case: another numbering, one testament.
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "tests/support/test_support.h"

namespace testsupport {

// The descriptor of a real module (folder relative to SharedProgramDir()).
inline QString SharedDescriptor(const QString& folder)
{
    return testsupport::SharedProgramDir() + folder + QStringLiteral("/setup.ini");
}

// A module made of a real Bible's descriptor with some lines replaced (pairs of the
// line and its replacement), the books firstBook to lastBook of that descriptor and the
// files of the books named; the other books are listed but have no file. Returns its
// descriptor ("" on failure).
inline QString MakeModule(const QString& folder, const QString& bible, const QList<QPair<QString, QString>>& changes,
                          int firstBook, const QStringList& books, int lastBook = 66)
{
    const QString source = testsupport::SharedProgramDir() + bible + QLatin1Char('/');
    const QStringList lines = QString::fromUtf8(testsupport::ReadFile(source + QStringLiteral("setup.ini")))
                                  .split(QRegularExpression(QStringLiteral("\r?\n")));
    QString ini;
    int pathNames = 0;
    for (QString line : lines) {
        if (line.startsWith(QStringLiteral("PathName")))
            ++pathNames;
        for (const auto& [from, to] : changes)
            if (line.trimmed() == from)
                line = to;
        if (pathNames == 0 || (pathNames >= firstBook && pathNames <= lastBook))
            ini += line + QStringLiteral("\r\n");
    }
    for (const QString& book : books)
        if (!testsupport::WriteFile(folder + QLatin1Char('/') + book, testsupport::ReadFile(source + book)))
            return {};
    return testsupport::WriteFile(folder + QStringLiteral("/setup.ini"), ini.toUtf8())
               ? folder + QStringLiteral("/setup.ini")
               : QString();
}

}  // namespace testsupport
