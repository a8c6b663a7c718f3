// The module manager in the window: the File menu's item, the offer at a start without
// modules, and the choosers and lists that show what an import brought in at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/navigation_page.h"
#include "prefs/widgets/module_manager_dialog.h"
#include "shell/module_manager.h"
#include "tests/widgets/window_test.h"
#include "study/widgets/dictionary_page.h"

#ifndef LV_IMPORTER
#define LV_IMPORTER ""
#endif

namespace {

class WindowModules : public WindowTest {
protected:
    // The module manager's window, once it has been opened.
    prefs::TModuleManagerDialog* Manager()
    {
        return form->findChild<prefs::TModuleManagerDialog*>(QStringLiteral("ModuleManagerForm"));
    }
};

}  // namespace

TEST_F(WindowModules, AStartWithoutModulesOffersTheManagerAndAnImportShowsAtOnce)
{
    if (QString::fromLatin1(LV_IMPORTER).isEmpty())
        GTEST_SKIP() << "built without lumenvera-import";
    QDir().mkpath(m_program);
    Open();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Manager() && Manager()->isVisible(); }));
    prefs::TModuleManagerDialog* d = Manager();
    EXPECT_TRUE(d->IntroLabel->isVisible());
    EXPECT_TRUE(d->IntroLabel->text().contains(QLatin1String("no module"))) << d->IntroLabel->text().toStdString();
    // the manager stands in for the message that there are no modules
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();

    // a Bible arrives with the dictionary the manager imports
    ASSERT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("window_basic/alpha"),
                                        m_program + QStringLiteral("alpha")));
    ui::Control<shell::TModuleManager>(*form, "ModuleManager")->SetImporter(QStringLiteral(LV_IMPORTER));
    ui::Control<shell::TModuleManager>(*form, "ModuleManager")
        ->SetSources({testsupport::FixturesDir() + QStringLiteral("sword/library")});
    ui::Control<shell::TModuleManager>(*form, "ModuleManager")->Refresh();
    d->FillList();
    d->SetChecked(QStringLiteral("TinyDict"), true);
    EXPECT_EQ(ui::DicTab(*form)->DicFilterCB->findText(QStringLiteral("Tiny Test Dictionary")), -1);
    d->ImportButton->click();
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return !ui::Control<shell::TModuleManager>(*form, "ModuleManager")->Running();
    })) << d->StatusLabel->text().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(d->StatusLabel->text(), QStringLiteral("The modules are imported."));
    EXPECT_GE(ui::DicTab(*form)->DicFilterCB->findText(QStringLiteral("Tiny Test Dictionary")), 0);
    EXPECT_GE(ui::GoTab(*form)->BooksCB->findText(QStringLiteral("Alpha Test Bible")), 0);
    // the first Bible is on the page
    EXPECT_FALSE(S().MainBook.IniFile.isEmpty());
    EXPECT_EQ(ui::GoTab(*form)->BooksCB->currentText(), QStringLiteral("Alpha Test Bible"));
}

TEST_F(WindowModules, TheFileMenuOpensTheManagerAndAStartWithModulesDoesNotOfferIt)
{
    UseFixture(QStringLiteral("window_basic"));
    Open();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(!Manager());
    ASSERT_NE(ui::Action(*form, "miModules"), nullptr);
    EXPECT_TRUE(ui::Menu(*form, "miFile")->actions().contains(ui::Action(*form, "miModules")));
    EXPECT_EQ(ui::Action(*form, "miModules")->text(), QStringLiteral("Modules..."));
    ui::Action(*form, "miModules")->trigger();
    ASSERT_FALSE(!Manager());
    EXPECT_TRUE(Manager()->isVisible());
    EXPECT_FALSE(Manager()->IntroLabel->isVisible());
    // the shown module stays chosen when the lists are read again
    const QString shown = ui::GoTab(*form)->BooksCB->currentText();
    ASSERT_FALSE(shown.isEmpty());
    emit Manager()->ModulesChanged();
    EXPECT_EQ(ui::GoTab(*form)->BooksCB->currentText(), shown);
    Manager()->close();
}
