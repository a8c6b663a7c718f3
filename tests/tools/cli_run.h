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

// "lumenvera-cli --program-path <the real modules> ARGS"; env, when given, is the
// whole environment of the run.
inline TCliRun RunCli(const QStringList& args, const QProcessEnvironment* env = nullptr)
{
    QProcess p;
    if (env)
        p.setProcessEnvironment(*env);
    p.start(QStringLiteral(LV_CLI_PATH),
            QStringList{QStringLiteral("--program-path"), testsupport::SharedProgramDir()} + args);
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
