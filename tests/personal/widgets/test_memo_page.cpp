// The notepad page on its own: formatting typed in the editor survives a save and an
// open, files of word processors (and broken ones) open without harm, plain text
// opens as text, the names a save writes to, and the edit context menu on the
// different kinds of text fields.
#include "personal/widgets/memo_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/code_page.h"
#include "platform/rtf.h"
#include "platform/text_file.h"

using personal::MemoSaveName;
using personal::TMemoPage;
using platform::TRtfDocument;
using platform::TRtfRun;

namespace {

class MemoPageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void WriteBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Selects the characters from..from+length of the editor.
    void Select(int from, int length)
    {
        QTextCursor c(page.TREMemo->document());
        c.setPosition(from);
        c.setPosition(from + length, QTextCursor::KeepAnchor);
        page.TREMemo->setTextCursor(c);
    }
    // The run of the document's first paragraph whose text is text.
    static const TRtfRun* RunWithText(const TRtfDocument& doc, const QString& text)
    {
        for (const auto& p : doc.Paragraphs)
            for (const TRtfRun& r : p.Runs)
                if (r.Text == text)
                    return &r;
        return nullptr;
    }

    QTemporaryDir dir;
    TMemoPage page;
};

}  // namespace

TEST_F(MemoPageTest, FormattingOfTheSelectionSurvivesSaveAndOpen)
{
    // "plain bold italic under red font" with each word formatted by the toolbar's work
    page.TREMemo->setPlainText(QStringLiteral("plain bold italic under red font"));
    Select(6, 4);
    page.TBMemoBold->trigger();
    Select(11, 6);
    page.TBMemoItalic->trigger();
    Select(18, 5);
    page.TBMemoUnderline->trigger();
    Select(24, 3);
    page.ChooseColor = [](const QColor&) { return std::optional<QColor>(QColor(0xFF, 0x00, 0x00)); };
    page.TBMemoPainter->trigger();
    Select(28, 4);
    page.ChooseFont = [](const QFont&, const QColor& color) {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSize(20);
        return std::optional<std::pair<QFont, QColor>>({f, color});
    };
    page.TBMemoFont->trigger();

    // a second press of a style takes it off again
    Select(0, 5);
    page.TBMemoBold->trigger();
    page.TBMemoBold->trigger();

    const QString file = path("notes.rtf");
    ASSERT_TRUE(page.SaveFile(file));
    EXPECT_EQ(page.MemoFileName, file);
    EXPECT_EQ(page.MemoLabel->text(), QStringLiteral("notes.rtf"));
    ASSERT_TRUE(platform::LooksLikeRtf(*platform::ReadFileBytes(file)));

    TMemoPage other;
    ASSERT_TRUE(other.LoadFile(file));
    const TRtfDocument doc = other.Document();
    EXPECT_EQ(doc.PlainText(), QStringLiteral("plain bold italic under red font"));
    EXPECT_EQ(doc, page.Document());

    struct Expect {
        const char* text;
        bool bold, italic, underline, colour;
        const char* font;
    };
    const Expect cases[] = {
        {"plain ", false, false, false, false, ""}, {"bold", true, false, false, false, ""},
        {"italic", false, true, false, false, ""},  {"under", false, false, true, false, ""},
        {"red", false, false, false, true, ""},     {"font", false, false, false, false, "Courier New"},
    };
    for (const Expect& e : cases) {
        const TRtfRun* run = RunWithText(doc, QString::fromLatin1(e.text));
        ASSERT_NE(run, nullptr) << e.text;
        EXPECT_EQ(run->Bold, e.bold) << e.text;
        EXPECT_EQ(run->Italic, e.italic) << e.text;
        EXPECT_EQ(run->Underline, e.underline) << e.text;
        EXPECT_EQ(run->HasColor, e.colour) << e.text;
        if (e.colour) {
            EXPECT_EQ(run->Color, 0x0000FFu) << e.text;
        }
        EXPECT_EQ(run->FontName, QString::fromLatin1(e.font)) << e.text;
    }
    EXPECT_EQ(RunWithText(doc, QStringLiteral("font"))->FontSize, 20);
}

TEST_F(MemoPageTest, ParagraphsLineBreaksCharsetAndWideTextSurvive)
{
    TRtfDocument doc;
    TRtfRun cyrillic;
    cyrillic.Text = QStringLiteral("\u0412 \u043D\u0430\u0447\u0430\u043B\u0435\tline\nnext");
    cyrillic.FontName = QStringLiteral("Times New Roman");
    cyrillic.FontCharset = 204;
    cyrillic.FontSize = 12;
    doc.Paragraphs.append(platform::TRtfParagraph{{cyrillic}});
    doc.Paragraphs.append(platform::TRtfParagraph{});  // an empty paragraph in the middle
    TRtfRun greek;
    greek.Text = QStringLiteral("\u03BB\u03CC\u03B3\u03BF\u03C2");
    doc.Paragraphs.append(platform::TRtfParagraph{{greek}});
    page.SetDocument(doc);
    const QString file = path("wide.rtf");
    ASSERT_TRUE(page.SaveFile(file));
    TMemoPage other;
    ASSERT_TRUE(other.LoadFile(file));
    EXPECT_EQ(other.Document(), doc);
}

TEST_F(MemoPageTest, OddRichTextOpensWithWhatCanBeShown)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        const char* shown;  // the plain text the editor ends with
    };
    const Case cases[] = {
        {"unknown destination", R"({\rtf1{\*\mything hidden}visible\par})", "visible"},
        {"binary data", QByteArray(R"({\rtf1 a{\*\blob\bin5 )") + QByteArray("\x00}{\\x", 5) + R"(}b\par})", "ab"},
        {"picture", R"({\rtf1 before{\pict\pngblip 89504e470d0a1a0a}after\par})", "beforeafter"},
        {"unbalanced closing braces", R"({\rtf1 one}}}} two\par)", "one"},
        {"unbalanced opening braces", R"({\rtf1 {{{{ deep)", " deep"},
        {"huge numbers", R"({\rtf1\fs99999999999999999999\cf88888888888888\f77777777777 big\par})", "big"},
        {"negative unicode", R"({\rtf1\uc1 \u-3913?\u1040?z\par})", "\xEF\x82\xB7\xD0\x90z"},
        {"unicode skipping too far", R"({\rtf1\uc9 \u1040?}x\par)", "\xD0\x90"},
        {"truncated control", R"({\rtf1 end\)", "end"},
        {"deep nesting", QByteArray("{\\rtf1 ") + QByteArray(20000, '{') + "x" + QByteArray(20000, '}') + "}", "x"},
        {"empty", "{\\rtf1}", ""},
        {"hex escapes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'zz\par})", "caf\xC3\xA9 "},
    };
    for (const Case& c : cases) {
        const QString file = path("odd.rtf");
        WriteBytes(file, c.rtf);
        TMemoPage target;
        ASSERT_TRUE(target.LoadFile(file)) << c.name;
        EXPECT_TRUE(target.TREMemo->toPlainText().startsWith(QString::fromUtf8(c.shown)))
            << c.name << ": " << target.TREMemo->toPlainText().toStdString();
    }
}

TEST_F(MemoPageTest, PlainTextOpensAsTextAndMissingFilesChangeNothing)
{
    const QString text = path("plain.txt");
    const QString content = QStringLiteral("\u05D0 one\r\ntwo {\\b no}");
    WriteBytes(text, QByteArray("\xFF\xFE", 2) +
                         QByteArray(reinterpret_cast<const char*>(content.utf16()), content.size() * 2));
    ASSERT_TRUE(page.LoadFile(text));
    EXPECT_EQ(page.TREMemo->toPlainText(), QStringLiteral("\u05D0 one\ntwo {\\b no}"));
    EXPECT_EQ(page.MemoLabel->text(), QStringLiteral("plain.txt"));

    QSignalSpy problems(&page, &TMemoPage::fileProblem);
    EXPECT_FALSE(page.LoadFile(path("missing.rtf")));
    EXPECT_EQ(page.MemoFileName, text);
    EXPECT_EQ(page.TREMemo->toPlainText(), QStringLiteral("\u05D0 one\ntwo {\\b no}"));
    EXPECT_FALSE(page.SaveFile(path("no/such/folder/x.rtf")));
    EXPECT_EQ(page.MemoFileName, text);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_FALSE(problems.at(0).at(1).toBool());
    EXPECT_TRUE(problems.at(1).at(1).toBool());
}

// A plain text is read by what it says: a byte-order mark, valid UTF-8, else the
// character set of the options, whatever the locale.
TEST_F(MemoPageTest, PlainTextsOfEveryEncodingKeepTheirLetters)
{
    const QString text = QString::fromUtf8("Café … Привет");
    const QString russian = QString::fromUtf8("Привет, мир");
    QByteArray utf16 = QByteArray("\xFF\xFE", 2);
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const struct {
        const char* name;
        QByteArray bytes;
        int fallback;
        QString shown;
    } cases[] = {
        {"utf8.txt", text.toUtf8(), 1251, text},
        {"utf8-bom.txt", "\xEF\xBB\xBF" + text.toUtf8(), 1252, text},
        {"utf16.txt", utf16, 1251, text},
        {"cp1251.txt", platform::Encode(russian, 1251), 1251, russian},
    };
    for (const int locale : {1252, 1251}) {
        platform::SetSystemCodePage(locale);
        for (const auto& c : cases) {
            WriteBytes(path(c.name), c.bytes);
            page.FallbackCodePage = c.fallback;
            ASSERT_TRUE(page.LoadFile(path(c.name))) << c.name;
            EXPECT_EQ(page.TREMemo->toPlainText(), c.shown) << c.name << " " << locale;
        }
    }
    platform::SetSystemCodePage(0);
}

TEST_F(MemoPageTest, TheSaveFilterDecidesTheExtension)
{
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
    };
    const Case cases[] = {
        {"notes", 0, "notes.rtf"}, {"notes.RTF", 0, "notes.RTF"}, {"notes.doc", 0, "notes.doc.rtf"},
        {"notes", 1, "notes.doc"}, {"notes.DoC", 1, "notes.DoC"}, {"notes.rtf", 1, "notes.rtf.doc"},
        {"notes", 2, "notes"},     {"notes.txt", 2, "notes.txt"}, {"a.rtf", 2, "a.rtf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoSaveName(QString::fromLatin1(c.chosen), c.filter), QString::fromLatin1(c.written))
            << c.chosen << " " << c.filter;

    // the save button writes rich text to that name, whatever its extension
    page.TREMemo->setPlainText(QStringLiteral("saved"));
    page.ChooseFile = [this](bool save) {
        EXPECT_TRUE(save);
        return std::optional<TMemoPage::TFileChoice>({path("letter"), 1});
    };
    page.TBMemoSave->trigger();
    EXPECT_EQ(page.MemoFileName, path("letter.doc"));
    EXPECT_TRUE(platform::LooksLikeRtf(platform::ReadFileBytes(path("letter.doc")).value_or(QByteArray())));

    // a cancelled dialog changes nothing
    page.ChooseFile = [](bool) { return std::optional<TMemoPage::TFileChoice>(); };
    page.TBMemoOpen->trigger();
    EXPECT_EQ(page.TREMemo->toPlainText(), QStringLiteral("saved"));
    EXPECT_EQ(page.MemoFileName, path("letter.doc"));
}

TEST_F(MemoPageTest, TheEditMenuActsOnItsPopupComponent)
{
    QClipboard* clipboard = QApplication::clipboard();
    QComboBox combo;
    combo.setEditable(true);
    QLineEdit edit;
    QLabel other;

    // a combo box: its whole text, whatever is selected
    combo.setEditText(QStringLiteral("faith hope"));
    page.SetPopupComponent(&combo);
    page.miMemoCopy->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("faith hope"));
    page.miMemoCut->trigger();
    EXPECT_EQ(combo.currentText(), QString());
    clipboard->setText(QStringLiteral("\u0391\u03B3\u03AC\u03C0\u03B7"));
    page.miMemoPaste->trigger();
    EXPECT_EQ(combo.currentText(), QStringLiteral("\u0391\u03B3\u03AC\u03C0\u03B7"));
    EXPECT_EQ(TMemoPage::GetClipboardWideText(), QStringLiteral("\u0391\u03B3\u03AC\u03C0\u03B7"));

    // a line edit: its selection
    edit.setText(QStringLiteral("grace and peace"));
    edit.setSelection(0, 5);
    page.SetPopupComponent(&edit);
    page.miMemoCut->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("grace"));
    EXPECT_EQ(edit.text(), QStringLiteral(" and peace"));

    // any other control: nothing happens
    page.SetPopupComponent(&other);
    page.miMemoCopy->trigger();
    page.miMemoPaste->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("grace"));

    // a clipboard without text gives an empty text
    clipboard->clear();
    EXPECT_EQ(TMemoPage::GetClipboardWideText(), QString());
}

// The notepad's text is kept between sessions: written (atomically) a moment after a
// change and when the page goes, read back by the next page; a kept file that cannot
// be read is left as it is.
TEST_F(MemoPageTest, TheTextIsKeptBetweenSessions)
{
    const QString kept = path("notepad.rtf");
    {
        TMemoPage first;
        ASSERT_TRUE(first.KeepTextIn(kept));  // nothing kept yet: an empty notepad
        EXPECT_TRUE(first.TREMemo->toPlainText().isEmpty());
        first.TREMemo->setPlainText(QStringLiteral("first \u05D0 line"));
        EXPECT_TRUE(first.SaveKeptText());
        EXPECT_TRUE(platform::LooksLikeRtf(platform::ReadFileBytes(kept).value_or(QByteArray())));
        first.TREMemo->append(QStringLiteral("second line"));
        EXPECT_TRUE(first.MemoFileName.isEmpty());  // the kept file is not the page's file
    }                                               // the page goes: the last change is written
    {
        TMemoPage next;
        ASSERT_TRUE(next.KeepTextIn(kept));
        EXPECT_EQ(next.TREMemo->toPlainText(), QStringLiteral("first \u05D0 line\nsecond line"));
        EXPECT_TRUE(next.MemoFileName.isEmpty());
        EXPECT_EQ(next.MemoLabel->text(), TMemoPage().MemoLabel->text());
    }

    // written after a moment without a call
    TMemoPage timed;
    ASSERT_TRUE(timed.KeepTextIn(kept));
    timed.TREMemo->setPlainText(QStringLiteral("typed"));
    auto paragraphs = [&kept] {
        return platform::ReadRtf(platform::ReadFileBytes(kept).value_or(QByteArray())).Paragraphs.size();
    };
    for (int waited = 0; waited < 5000 && paragraphs() != 1; waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(paragraphs(), 1);

    // a kept file that cannot be read (a folder stands in its place) is not written over
    const QString blocked = path("blocked.rtf");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    TMemoPage other;
    EXPECT_FALSE(other.KeepTextIn(blocked));
    other.TREMemo->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(other.SaveKeptText());  // nothing to write to
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());

    // a write that fails is told once
    const QString gone = path("no/such/folder/notepad.rtf");
    TMemoPage failing;
    QSignalSpy problems(&failing, &TMemoPage::fileProblem);
    ASSERT_TRUE(failing.KeepTextIn(gone));
    failing.TREMemo->setPlainText(QStringLiteral("a"));
    EXPECT_FALSE(failing.SaveKeptText());
    failing.TREMemo->setPlainText(QStringLiteral("b"));
    EXPECT_FALSE(failing.SaveKeptText());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), gone);
    EXPECT_TRUE(problems.at(0).at(1).toBool());
}
