// The module manager in the window: the File menu's item, the offer at a start without
// modules, and the choosers and lists that show what an import brought in at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "navigation/widgets/navigation_page.h"
#include "prefs/widgets/module_manager_dialog.h"
#include "shell/module_manager.h"
#include "tests/widgets/window_test.h"
#include "study/widgets/dictionary_page.h"

#ifndef LV_IMPORTER
#define LV_IMPORTER ""
#endif

namespace {

class WindowModules : public WindowTest {};

}  // namespace

TEST_F(WindowModules, AStartWithoutModulesOffersTheManagerAndAnImportShowsAtOnce)
{
    if (QString::fromLatin1(LV_IMPORTER).isEmpty())
        GTEST_SKIP() << "built without lumenvera-import";
    QDir().mkpath(m_program);
    Open();
    ASSERT_TRUE(testsupport::WaitFor([&] { return form->ModuleManagerForm && form->ModuleManagerForm->isVisible(); }));
    prefs::TModuleManagerDialog* d = form->ModuleManagerForm;
    EXPECT_TRUE(d->IntroLabel->isVisible());
    EXPECT_TRUE(d->IntroLabel->text().contains(QLatin1String("no module"))) << d->IntroLabel->text().toStdString();
    // the manager stands in for the message that there are no modules
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();

    // a Bible arrives with the dictionary the manager imports
    ASSERT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("window_basic/alpha"),
                                        m_program + QStringLiteral("alpha")));
    form->ModuleManager->SetImporter(QStringLiteral(LV_IMPORTER));
    form->ModuleManager->SetSources({testsupport::FixturesDir() + QStringLiteral("sword/library")});
    form->ModuleManager->Refresh();
    d->FillList();
    d->SetChecked(QStringLiteral("TinyDict"), true);
    EXPECT_EQ(form->DicTab->DicFilterCB->findText(QStringLiteral("Tiny Test Dictionary")), -1);
    d->ImportButton->click();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !form->ModuleManager->Running(); }))
        << d->StatusLabel->text().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(d->StatusLabel->text(), QStringLiteral("The modules are imported."));
    EXPECT_GE(form->DicTab->DicFilterCB->findText(QStringLiteral("Tiny Test Dictionary")), 0);
    EXPECT_GE(form->NavigationPage->BooksCB->findText(QStringLiteral("Alpha Test Bible")), 0);
    // the first Bible is on the page
    EXPECT_FALSE(S().MainBook.IniFile.isEmpty());
    EXPECT_EQ(form->NavigationPage->BooksCB->currentText(), QStringLiteral("Alpha Test Bible"));
}

TEST_F(WindowModules, TheFileMenuOpensTheManagerAndAStartWithModulesDoesNotOfferIt)
{
    UseFixture(QStringLiteral("window_basic"));
    Open();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(form->ModuleManagerForm.isNull());
    ASSERT_NE(form->miModules, nullptr);
    EXPECT_TRUE(form->miFile->actions().contains(form->miModules));
    EXPECT_EQ(form->miModules->text(), QStringLiteral("Modules..."));
    form->miModules->trigger();
    ASSERT_FALSE(form->ModuleManagerForm.isNull());
    EXPECT_TRUE(form->ModuleManagerForm->isVisible());
    EXPECT_FALSE(form->ModuleManagerForm->IntroLabel->isVisible());
    // the shown module stays chosen when the lists are read again
    const QString shown = form->NavigationPage->BooksCB->currentText();
    ASSERT_FALSE(shown.isEmpty());
    emit form->ModuleManagerForm->ModulesChanged();
    EXPECT_EQ(form->NavigationPage->BooksCB->currentText(), shown);
    form->ModuleManagerForm->close();
}
