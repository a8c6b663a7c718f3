#pragma once
// Runs lumenvera-cli over the real modules and collects what it says.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "tests/support/test_support.h"

struct TCliRun {
    int code = -1;  // -1: it crashed or did not finish
    QString out;
    QString err;
};

// "lumenvera-cli --program-path programPath ARGS"; env, when given, is the whole
// environment of the run.
inline TCliRun RunCliIn(const QString& programPath, const QStringList& args, const QProcessEnvironment* env = nullptr)
{
    QProcess p;
    if (env)
        p.setProcessEnvironment(*env);
    p.start(QStringLiteral(LV_CLI_PATH), QStringList{QStringLiteral("--program-path"), programPath} + args);
    TCliRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The same over the real modules.
inline TCliRun RunCli(const QStringList& args, const QProcessEnvironment* env = nullptr)
{
    return RunCliIn(testsupport::SharedProgramDir(), args, env);
}
