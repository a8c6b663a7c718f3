// The main window's interface language: applying a language file to the window and
// the options dialog, the language menu, the book and chapter lists that follow the
// module, and the help page. What a language means apart from the widgets is in
// prefs/interface_language.h.
#include "shell/widgets/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include "engine/errors.h"
#include "platform/paths.h"
#include "prefs/interface_language.h"
#include "prefs/multi_language.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/translate_form.h"
#include "shell/compose_chapter.h"
#include "shell/dispatcher.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"

using engine::ELumenveraError;
using engine::TBible;
using prefs::TranslateForm;

namespace shell {

namespace {

const QString kStockTextsName = QStringLiteral("StockDialogTexts");
const QString kCaptionWidthName = QStringLiteral("CaptionWidth");

// The stock dialogs of the toolkit (files, printing, the buttons of message boxes) speak
// the interface language through the toolkit's own translation of it. The translator
// belongs to the window and leaves the application with it; a language the toolkit
// has no translation for leaves the dialogs in English.
void ApplyStockDialogLanguage(QWidget* window, const QLocale& locale)
{
    delete window->findChild<QTranslator*>(kStockTextsName, Qt::FindDirectChildrenOnly);
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    auto* translator = new QTranslator(window);
    translator->setObjectName(kStockTextsName);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder) ||
        translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// A message box is at least as wide as its caption in a window manager's title bar
// (a bold title between an icon and three buttons), so that the caption is not cut.
class TCaptionWidth : public QObject {
public:
    using QObject::QObject;

    static int WidthFor(const QString& caption)
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        return QFontMetrics(font).horizontalAdvance(caption) + 160;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (!box)
            return false;
        // the box fixes its own size when it is shown; it is widened after that and
        // before it reaches the screen
        static_cast<QObject*>(box)->event(event);
        const int screenWidth = box->screen() ? box->screen()->availableGeometry().width() : 1000;
        const int wanted = std::min(WidthFor(box->windowTitle()), screenWidth - 40);
        if (box->width() < wanted) {
            // the box sizes itself again from its layout's least width: the text widens
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                label->setMinimumWidth(std::max(label->width(), label->minimumSizeHint().width()) + wanted -
                                       box->width());
            box->setFixedWidth(wanted);
        }
        return true;
    }
};

// The language of an interface language file: the one its "Locale" key names (as
// "ru"), else the one its file name names, in English or in the language itself
// ("Russian", "Deutsch"); the C locale when neither says.
QLocale InterfaceLocale(const prefs::TMultiLanguage& language, const QString& fileName)
{
    const QString named = language.ReadValueDef(QStringLiteral("Locale"), QString()).trimmed();
    if (!named.isEmpty())
        return QLocale(named);
    const QString base = QFileInfo(fileName).completeBaseName();
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        if (base.compare(QLocale::languageToString(language), Qt::CaseInsensitive) == 0 ||
            base.compare(QLocale(language).nativeLanguageName(), Qt::CaseInsensitive) == 0)
            return QLocale(language);
    }
    return QLocale::c();
}

// A line of the language file that cannot be read costs its own text only: the
// control it names keeps the text it has, and the user learns which file and line.
void ReportBrokenLanguageLines(TSession& s)
{
    const QList<prefs::TBrokenLine> broken =
        s.InterfaceLanguage.SetAsideBrokenLines({QStringLiteral("Charset"), QStringLiteral("CodePage")});
    if (broken.isEmpty())
        return;
    const QString file = QFileInfo(s.InterfaceLanguage.FileName).fileName();
    const QString form = s.TextOr("BrokenLanguageLine",
                                  QStringLiteral("The language file %s has a line that cannot be read (line %s): %s"));
    for (const prefs::TBrokenLine& line : broken) {
        QString text = form;
        qsizetype from = 0;
        for (const QString& value : {file, QString::number(line.Line), line.Text.trimmed()}) {
            const qsizetype at = text.indexOf(QLatin1String("%s"), from);
            if (at < 0)
                break;
            text.replace(at, 2, value);
            from = at + value.size();
        }
        s.Messages << text;
    }
}

}  // namespace

void TMainForm::ApplyLanguage(const QString& fileName)
{
    TSession& s = *m_state;
    const QString named = platform::ResolveCaseInsensitive(s.ProgramPath, fileName);
    // A language file that has gone keeps the texts in use; with none in use yet (the
    // start), the English texts stand in rather than the bare keys.
    if (!fileName.isEmpty() && QFileInfo(named).isFile())
        s.InterfaceLanguage.LoadIniFile(named);
    else if (s.InterfaceLanguage.Strings.isEmpty())
        s.InterfaceLanguage.LoadIniFile(LanguageFilePath(s.ProgramPath, fileName));
    ReportBrokenLanguageLines(s);
    CheckLanguageItems(fileName);

    // the main window's font takes the language's character set (kept as a setting)
    s.Settings.MainFormFontCharset = prefs::LanguageCharset(s.InterfaceLanguage);

    if (ConfigForm) {
        TranslateForm(s.InterfaceLanguage, ConfigForm);
        PutCopyOptionsIntoDialog();
        for (int k = 0; k < 10; ++k)
            ConfigForm->HotCB[k]->setCurrentIndex(ConfigForm->HotCB[k]->findText(s.Favorites[k]));
    }
    TranslateForm(s.InterfaceLanguage, this);
    ShowPageNamesAsHints();
    ApplyStockDialogLanguage(this, InterfaceLocale(s.InterfaceLanguage, fileName));
    if (!findChild<QObject*>(kCaptionWidthName, Qt::FindDirectChildrenOnly)) {
        auto* widths = new TCaptionWidth(this);
        widths->setObjectName(kCaptionWidthName);
        qApp->installEventFilter(widths);
    }

    SearchTab->SetOptionCaptions({s.Text(QStringLiteral("CBPartsNotCaption")),
                                  s.Text(QStringLiteral("CBAllNotCaption")), s.Text(QStringLiteral("CBCaseNotCaption")),
                                  s.Text(QStringLiteral("CBPhraseNotCaption"))});
    miCopySelection->setText(miCopy->text());
    SetButtonHint(ToggleButton, miToggle);
    SetButtonHint(CopyButton, miCopy);
    SetButtonHint(PrintButton, miPrint);
    SetButtonHint(PreviewButton, miPrintPreview);
    SetButtonHint(SoundButton, miSound);
    SetButtonHint(StrongNumbersButton, miStrong);
    SetButtonHint(MemosButton, miMemosToggle);
    SearchTab->SelectRange(0);
    if (s.InterfaceLanguage.HasKey(QStringLiteral("HelpFileName")))
        s.HelpFile = s.InterfaceLanguage.ReadValue(QStringLiteral("HelpFileName"));
    if (TrayIcon)
        TrayIcon->setToolTip(windowTitle().left(255));

    if (!s.MainBook.IniFile.isEmpty()) {
        SetTitleLine(
            PassageSignatureLine(s, s.MainBook.CurBook, s.MainBook.CurChapter, s.FirstShownVerse, s.LastShownVerse));
        FillBookAndChapterLists();
        UpdateSearchRanges();
    }
    // the find bar's caption stands four blanks in (once, not once more per language)
    if (!MainView->SearchInWindowPanel->text().startsWith(QStringLiteral("    ")))
        MainView->SearchInWindowPanel->setText(QStringLiteral("    ") + MainView->SearchInWindowPanel->text());
}

void TMainForm::CheckLanguageItems(const QString& fileName)
{
    for (QAction* a : miLanguage->actions())
        a->setChecked(prefs::IsLanguageItemOf(a->text(), fileName));
}

void TMainForm::SetButtonHint(QAction* button, QAction* menuItem)
{
    button->setToolTip(prefs::ButtonHint(menuItem->text(), menuItem->shortcut().toString(QKeySequence::NativeText)));
}

void TMainForm::SetTitleLine(const QString& signatureLine)
{
    const QString hint = signatureLine + QStringLiteral("   ");
    MainView->TitleLabel->setToolTip(hint);
    MainView->TitleLabel->setText(hint.size() > 82 ? hint.left(80) + QStringLiteral("...") : hint);
    QFont bold = MainView->TitleLabel->font();
    bold.setBold(true);
    MainView->TitleLabel->setFont(bold);
    CopyrightButton->setToolTip(signatureLine);
}

void TMainForm::LanguageItemClick(QAction* item)
{
    if (!item)
        return;
    TSession& s = *m_state;
    s.LastLanguageFile = item->text() + QStringLiteral(".lng");
    try {
        ApplyLanguage(s.LastLanguageFile);
    } catch (const ELumenveraError& e) {
        s.Messages << e.Message();
    }
    CheckLanguageItems(s.LastLanguageFile);
    // the module lists' headings are in the language
    if (m_formShown || !s.Catalogue.IsEmpty())
        ScanModules();
    ShowMessages();
}

void TMainForm::MainBookChangeModule()
{
    NavigationPage->SelectModule(m_state->MainBook.BibleName);
    FillBookAndChapterLists();
    UpdateSearchRanges();
}

void TMainForm::FillBookAndChapterLists()
{
    const TBible& b = m_state->MainBook;
    QStringList books;
    for (int i = 1; i <= b.BookQty; ++i)
        books << b.FullName[i];
    NavigationPage->SetBooks(books);
    // the lists show the book and chapter of the page (the first ones before a page is open)
    const shell::TNavigationSync place = shell::NavigationSync(*m_state, false);
    const bool open = place.BookRow >= 0;
    NavigationPage->SetChapterLabels(open ? place.ChapterLabels
                                          : (b.BookQty > 0 ? shell::ChapterLabels(b, 1) : QStringList()));
    if (open)
        NavigationPage->SelectPassage(place.BookRow, place.ChapterRow);
}

void TMainForm::miHelpClick()
{
    TSession& s = *m_state;
    const QString command =
        prefs::HelpCommand(s.ProgramPath, s.HelpFile, s.Text(QStringLiteral("MainForm.HelpButton.Hint")));
    if (command.isEmpty()) {
        s.Messages << s.Text(QStringLiteral("FileNotFound")).replace(QLatin1String("%s"), s.HelpFile);
        ShowMessages();
        return;
    }
    ProcessCommand(command);
}

}  // namespace shell
