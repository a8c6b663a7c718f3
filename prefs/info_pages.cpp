#include "prefs/info_pages.h"

#include <QDir>
#include <QFileInfo>

#ifndef LUMENVERA_VERSION
// A build that defines this itself must give a quoted string, since ProgramVersion pastes it into
// QStringLiteral.
#define LUMENVERA_VERSION "0.0.0"
#endif

namespace prefs {

QString BookNamesPage(const engine::TBibleDescriptor& module)
{
    QString page = QStringLiteral("<body bgcolor=#deeff7>\r\n<h2>") + module.BibleName + QStringLiteral("</h2>\r\n");
    // Books are counted from 1, and the second bound holds even when BookQty is larger than
    // MaxBooks.
    for (int n = 1; n <= module.BookQty && n <= engine::TBibleDescriptor::MaxBooks; ++n)
        page += QStringLiteral("<b>") + module.FullName[n] + QStringLiteral(":</b> ") + module.ShortNames[n] +
                QStringLiteral("<br>\r\n");
    page += QStringLiteral("<br><br><br>\r\n");
    return page;
}

namespace {

// The file of that name in folder, whatever the letter case of its name; the name as
// given when none is there.
QString FileInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

}  // namespace

TCopyrightPlan CopyrightPlan(const engine::TBibleDescriptor& module, const QString& copyrightButtonHint,
                             const QString& fileNotFound)
{
    TCopyrightPlan plan;
    if (module.Copyright.isEmpty()) {
        plan.Message = copyrightButtonHint;
        return plan;
    }
    const QString file = FileInFolder(module.Path, QStringLiteral("copyright.htm"));
    // FileInFolder returns a path even when nothing matched, so the file is tested again; that
    // path is the one the message names.
    if (!QFileInfo(file).isFile()) {
        plan.Message = QString(fileNotFound).replace(QLatin1String("%s"), QDir::toNativeSeparators(file));
        return plan;
    }
    plan.Caption = QStringLiteral("Copyright (c) ") + module.Copyright;
    plan.File = file;
    return plan;
}

QString AboutText(const QString& version, const QString& description, const QString& licence)
{
    QString text = QStringLiteral("Lumenvera ") + version + QStringLiteral("\r\n\r\n") + description;
    if (!licence.isEmpty())  // the language file may name the terms it is given under
        text += QStringLiteral("\r\n\r\n") + licence;
    return text;
}

QString ProgramVersion()
{
    return QStringLiteral(LUMENVERA_VERSION);
}

}  // namespace prefs
