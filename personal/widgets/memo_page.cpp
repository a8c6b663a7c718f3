/*
 * Runs a small rich-text notepad: an editor with a toolbar, and a copy, cut and paste menu that
 * other fields can share. Text passes between editor and files as a TRtfDocument, built by
 * Document and put back by SetDocument. Files the user picks go through LoadFile and SaveFile;
 * apart from them, KeepTextIn ties the editor to one file that SaveKeptText rewrites shortly after
 * changes and on destruction. Dialogs are reached through the callables ChooseFile, ChooseFont and
 * ChooseColor, set in the constructor, and failed file access there is told through fileProblem.
 */
#include "personal/widgets/memo_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/text_file.h"
#include "platform/widgets/look.h"
#include "platform/widgets/named.h"

using platform::Named;
using platform::TRtfDocument;
using platform::TRtfParagraph;
using platform::TRtfRun;

namespace personal {

namespace {

// The Windows character set of a piece of text, kept with its format (the editor has
// no notion of it) so that a file read and saved again keeps it.
constexpr int kCharsetProperty = QTextFormat::UserProperty + 1;

// Copies colour, font, size and character set only where the format states them, so text in the
// editor's defaults is saved without them. FormatOf is the way back, and the two must be changed
// together.
TRtfRun RunOf(const QString& text, const QTextCharFormat& f)
{
    TRtfRun run;
    run.Text = text;
    // The editor marks a line break inside a paragraph with U+2028, a run with a newline;
    // SetDocument turns it back.
    run.Text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    run.Text.remove(QChar::ObjectReplacementCharacter);  // pictures are not kept
    // A run knows only bold or not, so any weight above normal, a medium one too, is saved as
    // bold.
    run.Bold = f.fontWeight() > QFont::Normal;
    run.Italic = f.fontItalic();
    run.Underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        run.HasColor = true;
        // Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
        // FormatOf unpacks the same order.
        run.Color = std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
    }
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            run.FontName = families.first();
    }
    if (f.hasProperty(QTextFormat::FontPointSize))
        run.FontSize = qRound(f.fontPointSize());
    if (f.hasProperty(kCharsetProperty))
        run.FontCharset = f.intProperty(kCharsetProperty);
    return run;
}

// Sets a property only for what the run carries. Setting defaults as well would make RunOf find
// them and write them out at the next save.
QTextCharFormat FormatOf(const TRtfRun& run)
{
    QTextCharFormat f;
    if (run.Bold)
        f.setFontWeight(QFont::Bold);
    if (run.Italic)
        f.setFontItalic(true);
    if (run.Underline)
        f.setFontUnderline(true);
    if (run.HasColor)
        f.setForeground(QColor(int(run.Color & 0xFF), int((run.Color >> 8) & 0xFF), int((run.Color >> 16) & 0xFF)));
    if (!run.FontName.isEmpty())
        f.setFontFamilies(QStringList{run.FontName});
    if (run.FontSize > 0)
        f.setFontPointSize(run.FontSize);
    // A value of 1 leaves the property off, and RunOf then leaves the run's character set as it
    // was constructed.
    if (run.FontCharset != 1)
        f.setProperty(kCharsetProperty, run.FontCharset);
    return f;
}

// The filter index of a name filter of the dialog (0 when it is not one of them).
int FilterIndexOf(const QString& selected)
{
    // Looks the text up in the very list the dialog was given, so the index fits what MemoSaveName
    // expects.
    const QStringList filters = MemoFileFilter().split(QStringLiteral(";;"));
    const int i = int(filters.indexOf(selected));
    return i < 0 ? 0 : i;
}

}  // namespace

QString MemoFileFilter()
{
    // The order matters: MemoSaveName takes index 0 for .rtf and 1 for .doc.
    return QStringLiteral("RTF (*.rtf);;DOC (*.doc);;*.* (*)");
}

QString MemoSaveName(const QString& chosen, int filterIndex)
{
    // The ending is compared without regard to case. With filter 0, "notes" becomes "notes.rtf",
    // "A.RTF" stays, and "notes.doc" becomes "notes.doc.rtf"; with filter 2 the name stays as
    // chosen.
    const QString tail = chosen.right(4).toLower();
    if (filterIndex == 0 && tail != QLatin1String(".rtf"))
        return chosen + QStringLiteral(".rtf");
    if (filterIndex == 1 && tail != QLatin1String(".doc"))
        return chosen + QStringLiteral(".doc");
    return chosen;
}

TMemoPage::TMemoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MemoTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);

    MemoLabel = Named(new QLabel(QStringLiteral("....")), "MemoLabel");
    TREMemo = Named(new QTextEdit, "TREMemo");
    TREMemo->setAcceptRichText(true);
    TREMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("Times New Roman"));
    memoFont.setPixelSize(16);
    // Set on the document rather than as a character format, so RunOf does not see it as a font of
    // the text.
    TREMemo->document()->setDefaultFont(memoFont);

    // The page owns each action made here; the object name equals the member's name.
    const auto action = [this](const char* name, const QString& text, const char* theme, const char* fallback) {
        auto* a = Named(new QAction(text, this), name);
        a->setIcon(platform::look::Icon(QString::fromLatin1(theme), QString::fromLatin1(fallback)));
        return a;
    };
    MemoToolbar = Named(new QToolBar, "MemoToolbar");
    MemoToolbar->setIconSize(QSize(18, 18));
    TBMemoOpen = action("TBMemoOpen", tr("Open"), "document-open", "open");
    TBMemoSave = action("TBMemoSave", tr("Save"), "document-save", "save");
    TBMemoPrint = action("TBMemoPrint", tr("Print"), "document-print", "print");
    TBMemoFont = action("TBMemoFont", tr("Font"), "preferences-desktop-font", "font");
    TBMemoBold = action("TBMemoBold", tr("Bold"), "format-text-bold", "bold");
    TBMemoItalic = action("TBMemoItalic", tr("Italic"), "format-text-italic", "italic");
    TBMemoUnderline = action("TBMemoUnderline", tr("Underline"), "format-text-underline", "underline");
    TBMemoPainter = action("TBMemoPainter", tr("Colour"), "color-select", "colour");
    MemoToolbar->addActions({TBMemoOpen, TBMemoSave, TBMemoPrint});
    MemoToolbar->addSeparator();
    MemoToolbar->addAction(TBMemoFont);
    MemoToolbar->addSeparator();
    MemoToolbar->addActions({TBMemoBold, TBMemoItalic, TBMemoUnderline});
    MemoToolbar->addSeparator();
    MemoToolbar->addAction(TBMemoPainter);

    page->addWidget(MemoLabel);
    page->addWidget(TREMemo, 1);
    page->addWidget(MemoToolbar);

    MemoPopupMenu = Named(new QMenu(this), "MemoPopupMenu");
    miMemoCopy = action("miMemoCopy", tr("Copy"), "edit-copy", "copy");
    miMemoCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The shortcut is shown in the menu but answers only in a widget the action was added to.
    // Ctrl+C typed in the editor therefore stays with the editor's own handling; the same holds
    // for cut and paste below.
    miMemoCopy->setShortcutContext(Qt::WidgetShortcut);
    miMemoCut = action("miMemoCut", tr("Cut"), "edit-cut", "cut");
    miMemoCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    miMemoCut->setShortcutContext(Qt::WidgetShortcut);
    miMemoPaste = action("miMemoPaste", tr("Paste"), "edit-paste", "paste");
    miMemoPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    miMemoPaste->setShortcutContext(Qt::WidgetShortcut);
    MemoPopupMenu->addActions({miMemoCopy, miMemoCut, miMemoPaste});

    connect(TBMemoOpen, &QAction::triggered, this, &TMemoPage::TBMemoOpenClick);
    connect(TBMemoSave, &QAction::triggered, this, &TMemoPage::TBMemoSaveClick);
    connect(TBMemoPrint, &QAction::triggered, this, &TMemoPage::TBMemoPrintClick);
    connect(TBMemoFont, &QAction::triggered, this, &TMemoPage::TBMemoFontClick);
    connect(TBMemoBold, &QAction::triggered, this, &TMemoPage::ToggleBold);
    connect(TBMemoItalic, &QAction::triggered, this, &TMemoPage::ToggleItalic);
    connect(TBMemoUnderline, &QAction::triggered, this, &TMemoPage::ToggleUnderline);
    connect(TBMemoPainter, &QAction::triggered, this, &TMemoPage::TBMemoPainterClick);
    connect(miMemoCopy, &QAction::triggered, this, &TMemoPage::miMemoCopyClick);
    connect(miMemoCut, &QAction::triggered, this, &TMemoPage::miMemoCutClick);
    connect(miMemoPaste, &QAction::triggered, this, &TMemoPage::miMemoPasteClick);
    // Needs MemoPopupMenu only when a menu is asked for, but TREMemo must exist by now.
    AttachPopupMenu(TREMemo);

    // Starts in SaveDirectory with the name of the current file, whatever folder that came from:
    // "C:\Notes" and "/x/a.rtf" give "C:/Notes/a.rtf". Cancelling gives nullopt, which the click
    // handlers take as nothing to do.
    ChooseFile = [this](bool save) -> std::optional<TFileChoice> {
        QString folder = SaveDirectory;
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString start =
            MemoFileName.isEmpty() ? folder : QDir(folder).filePath(QFileInfo(MemoFileName).fileName());
        QFileDialog dialog(this, save ? TBMemoSave->text() : TBMemoOpen->text(), start, MemoFileFilter());
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return TFileChoice{dialog.selectedFiles().first(), FilterIndexOf(dialog.selectedNameFilter())};
    };
    // The font dialog offers no colour, so the one passed in comes back unchanged beside the
    // chosen font.
    ChooseFont = [this](const QFont& font, const QColor& color) -> std::optional<std::pair<QFont, QColor>> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (!ok)
            return std::nullopt;
        return std::pair<QFont, QColor>(chosen, color);
    };
    ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        // An invalid colour is how the dialog tells that it was cancelled.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
}

// ---- files ----------------------------------------------------------------------------

TRtfDocument TMemoPage::Document() const
{
    TRtfDocument doc;
    // Each block becomes a paragraph, an empty one too, so blank lines survive a save.
    for (QTextBlock block = TREMemo->document()->begin(); block.isValid(); block = block.next()) {
        TRtfParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            TRtfRun run = RunOf(fragment.text(), fragment.charFormat());
            // A fragment made up of pictures alone has no text left after RunOf.
            if (run.Text.isEmpty())
                continue;
            // Neighbouring fragments may differ only in something a run does not carry, such as
            // strikeout; joining them avoids needless splits in the file.
            if (!paragraph.Runs.isEmpty() && paragraph.Runs.last().SameFormat(run))
                paragraph.Runs.last().Text += run.Text;
            else
                paragraph.Runs.append(run);
        }
        doc.Paragraphs.append(paragraph);
    }
    // an editor that holds nothing is a document without paragraphs
    if (doc.Paragraphs.size() == 1 && doc.Paragraphs.first().Runs.isEmpty())
        doc.Paragraphs.clear();
    return doc;
}

void TMemoPage::SetDocument(const TRtfDocument& document)
{
    QTextDocument* doc = TREMemo->document();
    // Clearing also drops the undo history, so undo cannot bring back the previous text. One empty
    // block remains.
    doc->clear();
    QTextCursor cursor(doc);
    for (qsizetype i = 0; i < document.Paragraphs.size(); ++i) {
        // The first paragraph goes into the block left by clear, so three paragraphs need two new
        // blocks. Fresh formats keep a paragraph from taking over those of the one before.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        for (const TRtfRun& run : document.Paragraphs.at(i).Runs) {
            QString text = run.Text;
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, FormatOf(run));
        }
    }
    TREMemo->moveCursor(QTextCursor::Start);
}

void TMemoPage::NameFile(const QString& path)
{
    // LoadFile and SaveFile come here only after success, so a failed attempt leaves the name and
    // label as they were.
    MemoFileName = path;
    MemoLabel->setText(QFileInfo(path).fileName());
}

bool TMemoPage::LoadFile(const QString& path)
{
    // The editor is not touched until the bytes are in hand, so a failed read leaves its text
    // alone.
    const std::optional<QByteArray> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        emit fileProblem(path, false);
        return false;
    }
    // The content decides, not the ending: a .doc file holding RTF is read as RTF, and anything
    // else as plain text. If a kept file is set, the new text counts as a change and is saved
    // there as well.
    if (platform::LooksLikeRtf(*bytes))
        SetDocument(platform::ReadRtf(*bytes));
    else
        SetDocument(platform::PlainTextDocument(platform::DecodeUserFile(*bytes, FallbackCodePage)));
    NameFile(path);
    return true;
}

TMemoPage::~TMemoPage()
{
    m_keptFailureTold = true;  // nobody is left to tell
    // Writes a change whose timer has not yet fired. It must happen in this body, while the child
    // editor that Document reads still exists.
    SaveKeptText();
}

bool TMemoPage::KeepTextIn(const QString& path)
{
    // Emptied first so that filling the editor below does not count as a change, and so that after
    // a failed read SaveKeptText has no file to write to.
    m_keptFile.clear();
    // Made on the first call only; connecting again would run the change handler twice.
    if (!m_keepTimer) {
        m_keepTimer = new QTimer(this);
        m_keepTimer->setSingleShot(true);
        // Each change restarts the second, so typing is saved once it pauses, not at each key.
        m_keepTimer->setInterval(1000);
        connect(m_keepTimer, &QTimer::timeout, this, [this] { SaveKeptText(); });
        connect(TREMemo, &QTextEdit::textChanged, this, [this] {
            if (m_keptFile.isEmpty())
                return;
            m_keptChanged = true;
            m_keepTimer->start();
        });
    }
    // A missing file is no failure: the editor keeps its present text, and the file is first
    // written after a change.
    if (QFileInfo::exists(path)) {
        const std::optional<QByteArray> bytes = platform::ReadFileBytes(path);
        // No fileProblem is emitted here; the caller learns of the failure from the result.
        if (!bytes)
            return false;  // kept as it is: nothing is written over it
        if (platform::LooksLikeRtf(*bytes))
            SetDocument(platform::ReadRtf(*bytes));
        else
            SetDocument(platform::PlainTextDocument(platform::DecodeText(*bytes)));
    }
    // Set after SetDocument, whose textChanged signals the handler above ignores while the name is
    // empty.
    m_keptFile = path;
    m_keptChanged = false;
    return true;
}

bool TMemoPage::SaveKeptText()
{
    // A direct call makes a waiting save needless.
    if (m_keepTimer)
        m_keepTimer->stop();
    // Nothing to save counts as success.
    if (m_keptFile.isEmpty() || !m_keptChanged)
        return true;
    // After a failure m_keptChanged stays set, so the next change or call tries again; the timer
    // is not restarted from here. The user is told once, and anew only after a save has succeeded
    // in between.
    if (platform::WriteFileBytes(m_keptFile, platform::WriteRtf(Document())) != platform::TWriteResult::Ok) {
        if (!m_keptFailureTold) {
            m_keptFailureTold = true;
            emit fileProblem(m_keptFile, true);
        }
        return false;
    }
    m_keptChanged = false;
    m_keptFailureTold = false;
    return true;
}

bool TMemoPage::SaveFile(const QString& path)
{
    // RTF is written whatever the ending, .doc included. Each failure is reported, unlike in
    // SaveKeptText, since the user asked for this save. The state of the kept file is left alone.
    if (platform::WriteFileBytes(path, platform::WriteRtf(Document())) != platform::TWriteResult::Ok) {
        emit fileProblem(path, true);
        return false;
    }
    NameFile(path);
    return true;
}

void TMemoPage::TBMemoOpenClick()
{
    if (const std::optional<TFileChoice> choice = ChooseFile(false))
        LoadFile(choice->Path);
}

void TMemoPage::TBMemoSaveClick()
{
    if (const std::optional<TFileChoice> choice = ChooseFile(true))
        SaveFile(MemoSaveName(choice->Path, choice->FilterIndex));
}

// Prints the editor's own document, not the one Document builds, so nothing is lost on the way
// through runs.
void TMemoPage::TBMemoPrintClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // the whole notepad is printed: no page range to choose
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer.setDocName(QString());
    TREMemo->document()->print(&printer);
}

// ---- formatting -------------------------------------------------------------------------

void TMemoPage::ToggleBold()
{
    QTextCharFormat f;
    // Uses the same threshold as RunOf, so text that would be saved as bold is switched off by the
    // button. The format holds the weight alone; merging it leaves colour, font and size as they
    // are. In a selection of mixed weights the format at the cursor decides for the whole.
    f.setFontWeight(TREMemo->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    TREMemo->mergeCurrentCharFormat(f);
}

void TMemoPage::ToggleItalic()
{
    QTextCharFormat f;
    f.setFontItalic(!TREMemo->currentCharFormat().fontItalic());
    // Acts on the selection or, without one, on what is typed next.
    TREMemo->mergeCurrentCharFormat(f);
}

void TMemoPage::ToggleUnderline()
{
    QTextCharFormat f;
    f.setFontUnderline(!TREMemo->currentCharFormat().fontUnderline());
    TREMemo->mergeCurrentCharFormat(f);
}

void TMemoPage::ApplyFont(const QFont& font, const QColor& color)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{font.family()});
    // A font set in pixels reports -1 here; the size of the text is then left alone.
    if (font.pointSizeF() > 0)
        f.setFontPointSize(font.pointSizeF());
    f.setFontWeight(font.weight());
    f.setFontItalic(font.italic());
    f.setFontUnderline(font.underline());
    f.setFontStrikeOut(font.strikeOut());
    // An invalid colour means none was chosen, and the text keeps the colour it has or the
    // editor's default.
    if (color.isValid())
        f.setForeground(color);
    TREMemo->mergeCurrentCharFormat(f);
}

// Gives the text a colour of its own, which RunOf will write to the file from then on.
void TMemoPage::ApplyColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    TREMemo->mergeCurrentCharFormat(f);
}

void TMemoPage::TBMemoFontClick()
{
    const QTextCharFormat current = TREMemo->currentCharFormat();
    // text in the editor's own colour stays so unless the dialog gives it one
    const QColor color = current.hasProperty(QTextFormat::ForegroundBrush) ? current.foreground().color() : QColor();
    if (const auto chosen = ChooseFont(current.font(), color))
        ApplyFont(chosen->first, chosen->second);
}

void TMemoPage::TBMemoPainterClick()
{
    // the dialog starts from the editor's base colour
    if (const std::optional<QColor> c = ChooseColor(TREMemo->palette().color(QPalette::Text)))
        ApplyColor(*c);
}

// ---- edit context menu -------------------------------------------------------------------

void TMemoPage::AttachPopupMenu(QWidget* control)
{
    // Lets a caller pass a field that does not exist.
    if (!control)
        return;
    // Replaces the field's own context menu with a signal.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& p) { PopupFor(control, control->mapToGlobal(p)); });
}

void TMemoPage::PopupFor(QWidget* control, const QPoint& globalPos)
{
    // The target must be stored before the menu opens: popup returns at once, and the menu actions
    // later read only m_popupComponent.
    SetPopupComponent(control);
    MemoPopupMenu->popup(globalPos);
}

QString TMemoPage::GetClipboardWideText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Without text on the clipboard the result is empty, not an error.
    if (!data || !data->hasText())
        return QString();
    return data->text();
}

void TMemoPage::miMemoCopyClick()
{
    // The three handlers tell the kinds of field apart by cast; a null target or another kind of
    // widget matches none and nothing happens. For a combo box the whole text is copied, for the
    // others the selection.
    QWidget* c = m_popupComponent;
    if (auto* combo = qobject_cast<QComboBox*>(c))
        QApplication::clipboard()->setText(combo->currentText());
    else if (auto* edit = qobject_cast<QLineEdit*>(c))
        edit->copy();
    else if (auto* editor = qobject_cast<QTextEdit*>(c))
        editor->copy();
}

void TMemoPage::miMemoCutClick()
{
    QWidget* c = m_popupComponent;
    if (auto* combo = qobject_cast<QComboBox*>(c)) {
        // Copied before the field is emptied, as the text is gone afterwards.
        QApplication::clipboard()->setText(combo->currentText());
        combo->setEditText(QString());
    } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        edit->cut();
    } else if (auto* editor = qobject_cast<QTextEdit*>(c)) {
        editor->cut();
    }
}

void TMemoPage::miMemoPasteClick()
{
    QWidget* c = m_popupComponent;
    // In an editable combo box the clipboard text replaces the whole entry, while the other fields
    // insert it at the cursor or over the selection.
    if (auto* combo = qobject_cast<QComboBox*>(c))
        combo->setEditText(GetClipboardWideText());
    else if (auto* edit = qobject_cast<QLineEdit*>(c))
        edit->paste();
    else if (auto* editor = qobject_cast<QTextEdit*>(c))
        editor->paste();
}

}  // namespace personal
