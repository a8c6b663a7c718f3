#pragma once
// A main window over a program folder of its own, for the window tests: the folder
// is filled from the fixtures or linked to the real modules, the window is opened at
// a fixed screen size, and its questions are answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/registry.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "tests/widgets/window_controls.h"
#include "tests/support/test_support.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
        m_program = m_dir.filePath(QStringLiteral("program/"));
    }
    void TearDown() override
    {
        m_forms = {};
        platform::SetRegistryFile(QString());
    }

    // Copies a fixture folder (below the fixtures) into the program folder.
    void UseFixture(const QString& folder, const QString& into = QString())
    {
        ASSERT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + folder, m_program + into));
    }
    // The real modules through a folder of links (the window's user folder lands here).
    void UseSharedModules()
    {
        QDir().mkpath(m_program);
        const QDir shared(testsupport::SharedProgramDir());
        // the modules only: a user folder left there by a run of the program would bring
        // its settings into every test (and take the test's own back)
        for (const QString& entry : shared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.compare(QLatin1String("users"), Qt::CaseInsensitive) != 0) {
                ASSERT_TRUE(QFile::link(shared.filePath(entry), m_program + entry));
            }
        }
    }
    // Opens the window; its questions are recorded in asked and answered with answer.
    void Open()
    {
        shell::TStartOptions o =
            shell::StartOptionsFromArguments(QStringList{QStringLiteral("--program-path"), m_program});
        o.Screen = shell::TScreenSize{1280, 1024};
        m_forms = shell::CreateApplicationForms(o);
        form = m_forms.MainForm.get();
        form->Dialogs().NavigationAsk = [this](const QString& text, const QString&, shell::TMainForm::TAsk) {
            asked << text;
            return answer;
        };
        form->show();
        QApplication::processEvents();
    }
    shell::TSession& S() { return form->Reader().Session(); }

    QTemporaryDir m_dir;
    QString m_program;
    shell::TApplicationForms m_forms;
    shell::TMainForm* form = nullptr;
    QStringList asked;
    bool answer = false;
};
