/*
 * Applies interface texts to small windows built in memory and checks both what changes and what
 * must stay. A key such as "F.B.Caption" joins the form's object name, the widget's object name
 * and a property, so the names given while building a window decide which texts reach it. The
 * first two tests translate a whole window from a sample language file; the others set single
 * properties or use lines written in the test, to reach separators, code pages and failed
 * conversions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "engine/errors.h"
#include "prefs/multi_language.h"
#include "prefs/widgets/translate_form.h"
#include "tests/support/test_support.h"

using namespace engine;
using namespace prefs;

// A widget of the program's own with declared text properties.
class CounterWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
public:
    // Reached through the properties declared above, whose names are in lower case while the keys
    // write "Caption" and "Items".
    int Caption() const { return m_caption; }
    void SetCaption(int value) { m_caption = value; }
    QStringList Items() const { return m_items; }
    void SetItems(const QStringList& items) { m_items = items; }

private:
    // An integer where other widgets have text, so a translated caption must be converted first:
    // "42" can be stored, "x7" cannot.
    int m_caption = 0;
    QStringList m_items;
};

namespace {

// A window laid out like a small main window, with the texts of its form resource.
struct TestForm {
    // Owns the whole window. The pointers below are to its children and are valid only as long as
    // it lives.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QMenu* miFile = nullptr;
    QAction* miCopy = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* findButton = nullptr;
    // Has no object name, so no key can address it and its text must stay.
    QPushButton* unnamed = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* dictLabel = nullptr;
    QGroupBox* optionsGroup = nullptr;
    QTabWidget* pages = nullptr;
    QWidget* goTab = nullptr;
    QWidget* searchTab = nullptr;
    QCheckBox* cbParts = nullptr;
    QComboBox* cbList = nullptr;
    QListWidget* historyLB = nullptr;
    CounterWidget* counter = nullptr;

    TestForm()
    {
        // The first part of the keys meant for this window; a test that changes it gets the texts
        // of another form.
        form->setObjectName(QStringLiteral("MainForm"));
        form->setWindowTitle(QStringLiteral("Main"));
        auto* layout = new QVBoxLayout(form.get());
        auto* bar = new QMenuBar(form.get());
        miFile = bar->addMenu(QStringLiteral("File"));
        miFile->setObjectName(QStringLiteral("miFile"));
        miCopy = miFile->addAction(QStringLiteral("Copy"));
        miCopy->setObjectName(QStringLiteral("miCopy"));
        layout->setMenuBar(bar);

        copyButton = Named(new QPushButton(QStringLiteral("Copy")), "CopyButton", layout);
        // Caption and hint start with different texts, so that a key setting one of them shows if
        // it touched the other.
        copyButton->setToolTip(QStringLiteral("Copy tip"));
        findButton = Named(new QPushButton(QStringLiteral("Find")), "FindButton", layout);
        findButton->setToolTip(QStringLiteral("Find tip"));
        unnamed = new QPushButton(QStringLiteral("Unnamed"));
        layout->addWidget(unnamed);
        titleLabel = Named(new QLabel(QStringLiteral("Title")), "TitleLabel", layout);
        dictLabel = Named(new QLabel(QStringLiteral("Dict")), "DictLabel", layout);
        optionsGroup = Named(new QGroupBox(QStringLiteral("Options")), "OptionsGroup", layout);
        // Makes the check box a child of the group and not of the form, so translating it needs a
        // search below the first level.
        auto* groupLayout = new QVBoxLayout(optionsGroup);
        cbParts = new QCheckBox(QStringLiteral("Parts"));
        cbParts->setObjectName(QStringLiteral("CBParts"));
        groupLayout->addWidget(cbParts);

        pages = Named(new QTabWidget, "MainPages", layout);
        goTab = new QWidget;
        // The name belongs to the page, but the text a user sees is on the tab; the caption has to
        // go there and not to the page's window title.
        goTab->setObjectName(QStringLiteral("GoTab"));
        pages->addTab(goTab, QStringLiteral("Go"));
        searchTab = new QWidget;
        searchTab->setObjectName(QStringLiteral("SearchTab"));
        pages->addTab(searchTab, QStringLiteral("Search"));

        cbList = Named(new QComboBox, "CBList", layout);
        // One entry more than the translation has. Entry 2 is chosen, the last that still exists
        // once three entries replace the four.
        cbList->addItems({QStringLiteral("All"), QStringLiteral("OT"), QStringLiteral("NT"), QStringLiteral("PT")});
        cbList->setCurrentIndex(2);
        historyLB = Named(new QListWidget, "HistoryLB", layout);
        historyLB->addItems({QStringLiteral("x")});
        counter = Named(new CounterWidget, "Counter", layout);
    }

    // Adding the widget to the form's layout also makes it a child of the form, which then deletes
    // it. The template returns the widget's own type, so the result can be stored without a cast.
    template <typename W>
    W* Named(W* widget, const char* name, QVBoxLayout* layout)
    {
        widget->setObjectName(QString::fromLatin1(name));
        layout->addWidget(widget);
        return widget;
    }
};

QStringList ItemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList ItemsOf(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

TMultiLanguage LoadSample()
{
    TMultiLanguage language;
    language.LoadIniFile(testsupport::FixturesDir() + QStringLiteral("lng/sample.lng"));
    return language;
}

}  // namespace

TEST(TranslateFormTest, SetsCaptionsHintsAndItems)
{
    TestForm t;
    const TMultiLanguage language = LoadSample();
    // Loading a missing file raises no error, so this makes sure the sample was read before texts
    // left unchanged are taken for results.
    ASSERT_EQ(language.ReadValue(QStringLiteral("Charset")), QStringLiteral("204"));
    TranslateForm(language, t.form.get());

    struct Case {
        const char* what;
        QString actual;
        QString expected;
    };
    // The actual texts are copied when the table is built, so it has to come after the
    // translation.
    const Case cases[] = {
        {"window title", t.form->windowTitle(), QStringLiteral("Главное окно")},
        {"menu title", t.miFile->title(), QStringLiteral("&Файл")},
        {"menu bar entry", t.miFile->menuAction()->text(), QStringLiteral("&Файл")},
        {"action text", t.miCopy->text(), QStringLiteral("Копировать")},
        {"action tip", t.miCopy->toolTip(), QStringLiteral("Копировать стих")},
        {"hint only: caption kept", t.copyButton->text(), QStringLiteral("Copy")},
        {"hint only: hint set", t.copyButton->toolTip(), QStringLiteral("Копировать (Ctrl+F5)")},
        {"caption only: caption set", t.findButton->text(), QStringLiteral("Найти")},
        {"caption only: hint kept", t.findButton->toolTip(), QStringLiteral("Find tip")},
        {"unnamed kept", t.unnamed->text(), QStringLiteral("Unnamed")},
        {"label", t.titleLabel->text(), QStringLiteral("Заголовок")},
        {"continued value", t.dictLabel->text(), QStringLiteral("Первая строка и вторая строка")},
        {"group box", t.optionsGroup->title(), QStringLiteral("Параметры")},
        {"check box inside group", t.cbParts->text(), QStringLiteral("Части слов")},
        {"tab text", t.pages->tabText(0), QStringLiteral("Переход")},
        {"tab tip", t.pages->tabToolTip(0), QStringLiteral("Переход к месту")},
        {"page tip", t.goTab->toolTip(), QStringLiteral("Переход к месту")},
        {"second tab", t.pages->tabText(1), QStringLiteral("Поиск")},
        {"page title is not the tab", t.goTab->windowTitle(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    EXPECT_EQ(ItemsOf(t.cbList), (QStringList{QStringLiteral("Вся Библия"), QStringLiteral("Ветхий Завет"),
                                              QStringLiteral("Новый Завет")}));
    EXPECT_EQ(t.cbList->currentIndex(), 2);  // the chosen entry stays chosen
    // The empty entry in the middle is kept; dropping it would move "три" up a row.
    EXPECT_EQ(ItemsOf(t.historyLB), (QStringList{QStringLiteral("один"), QString(), QStringLiteral("три")}));
    EXPECT_EQ(t.counter->Caption(), 42);
}

TEST(TranslateFormTest, OtherFormsKeysAndMissingFileChangeNothing)
{
    TestForm t;
    // With this name the keys for "MainForm" no longer apply: the window title and the find button
    // stay, and only the text addressed to "ConfigForm" arrives.
    t.form->setObjectName(QStringLiteral("ConfigForm"));
    TMultiLanguage language = LoadSample();
    TranslateForm(language, t.form.get());
    EXPECT_EQ(t.copyButton->text(), QStringLiteral("Not for this window"));
    EXPECT_EQ(t.findButton->text(), QStringLiteral("Find"));
    EXPECT_EQ(t.form->windowTitle(), QStringLiteral("Main"));

    TestForm fresh;
    TMultiLanguage empty;
    // A file that is not there leaves the language without texts and throws nothing, so the
    // translation below finds nothing to set.
    empty.LoadIniFile(testsupport::FixturesDir() + QStringLiteral("lng/missing.lng"));
    TranslateForm(empty, fresh.form.get());
    EXPECT_EQ(fresh.form->windowTitle(), QStringLiteral("Main"));
    EXPECT_EQ(fresh.copyButton->text(), QStringLiteral("Copy"));
    EXPECT_EQ(ItemsOf(fresh.cbList).size(), 4);
}

TEST(TranslateFormTest, ItemsReplaceAndKeepOrDropTheCurrentRow)
{
    TMultiLanguage language;
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo.setCurrentIndex(2);
    // The default separator is a comma, and the space after it does not become part of the entry:
    // "x, y" gives "x" and "y". Row 2 of three is past the end of two, so no row stays current.
    SetItemsProperty(language, &combo, QStringLiteral("x, y"));
    EXPECT_EQ(ItemsOf(&combo), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(combo.currentIndex(), -1);  // the row chosen before is gone

    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    list.setCurrentRow(1);
    // Changes how later calls split their text. The list grows from two entries to three, so row 1
    // still exists and stays current.
    language.Separator = QStringLiteral(";");
    SetItemsProperty(language, &list, QStringLiteral("p;q;r"));
    EXPECT_EQ(ItemsOf(&list), (QStringList{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}));
    EXPECT_EQ(list.currentRow(), 1);

    CounterWidget counter;
    // Neither a combo box nor a list widget: the entries have to arrive through its declared items
    // property.
    SetItemsProperty(language, &counter, QStringLiteral("m;n"));
    EXPECT_EQ(counter.Items(), (QStringList{QStringLiteral("m"), QStringLiteral("n")}));

    // a kind without items is left alone
    QPushButton button(QStringLiteral("b"));
    SetComponentProperty(language, &button, QStringLiteral("Items"), QStringLiteral("1;2"));
    EXPECT_EQ(button.text(), QStringLiteral("b"));
}

TEST(TranslateFormTest, CodePageAndIntegerTexts)
{
    TMultiLanguage language;
    language.Strings = {QStringLiteral("CodePage = 1251"), QStringLiteral("F.B.Caption = Да Ναι"),
                        QStringLiteral("F.L.Items = Да, Ναι"), QStringLiteral("F.C.Caption = x7")};
    QWidget form;
    form.setObjectName(QStringLiteral("F"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("B"));
    auto* list = new QListWidget(&form);
    list->setObjectName(QStringLiteral("L"));
    auto* counter = new CounterWidget;
    counter->setParent(&form);
    counter->setObjectName(QStringLiteral("C"));

    // "x7" is no integer: the error stops the translation
    EXPECT_THROW(TranslateForm(language, &form), EConvertError);
    // What was set before the error stays set: the button and the list are already translated when
    // the counter's caption fails, and nothing is rolled back.
    EXPECT_EQ(button->text(), QStringLiteral("Да ???"));
    EXPECT_EQ(ItemsOf(list), (QStringList{QStringLiteral("Да"), QStringLiteral("???")}));

    // The code page is read again from the changed line, and a name in place of a number raises
    // the same error, even for a plain "x".
    language.Strings[0] = QStringLiteral("CodePage = cyrillic");
    EXPECT_THROW(SetComponentProperty(language, button, QStringLiteral("Caption"), QStringLiteral("x")), EConvertError);
}

#include "test_translate_form.moc"
