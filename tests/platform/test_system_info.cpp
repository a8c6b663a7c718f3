/*
 * Checks the form of the system folder paths and that the login name is taken, trimmed, from the
 * USER variable.
 */
#include "platform/system_info.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

TEST(SystemInfo, FoldersEndInASlashAndExist)
{
    for (const QString& folder : {TempFolder(), SystemFolder()}) {
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
        EXPECT_FALSE(folder.contains(QLatin1Char('\\'))) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isAbsolute()) << folder.toStdString();
    }
    EXPECT_TRUE(QFileInfo(TempFolder()).isDir());
}

TEST(SystemInfo, LoginNameComesFromTheEnvironment)
{
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", "  reader ");
    EXPECT_EQ(LoginName(), QStringLiteral("reader"));
    // An unset variable reads as a null array, a set but empty one does not, so the environment is
    // restored exactly.
    if (saved.isNull())
        qunsetenv("USER");
    else
        qputenv("USER", saved);
}
