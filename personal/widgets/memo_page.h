#pragma once
// TMemoPage: the notepad side page — a rich-text editor (TREMemo) under the name of
// its file (MemoLabel) over a toolbar that opens, saves and prints the notepad's file
// and formats the selection. It also owns the edit context menu (MemoPopupMenu: copy,
// cut, paste) that the window attaches to its text fields.
//
// Files: rich text (RTF) through platform/rtf, or plain text when a file is not rich
// text; a save always writes rich text. A file that cannot be read or written is
// told through fileProblem; the editor and MemoFileName then stay as they were.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/rtf.h"

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QTimer;
class QToolBar;

namespace personal {

// The filters of the notepad's open and save dialogs, in their order.
QString MemoFileFilter();
// The name a save writes to: the RTF filter (0) adds ".rtf" and the DOC filter (1)
// adds ".doc" unless the name ends so (in any letter case); any other filter keeps the
// name as typed.
QString MemoSaveName(const QString& chosen, int filterIndex);

class TMemoPage : public QWidget {
    Q_OBJECT

public:
    explicit TMemoPage(QWidget* parent = nullptr);

    // ---- files -----------------------------------------------------------------------
    // Loads a file into the editor (rich text, or plain text when it is not rich text);
    // MemoFileName and MemoLabel name it. False (nothing changes) when it cannot be read.
    bool LoadFile(const QString& path);
    // Writes the editor's content as rich text to path; MemoFileName and MemoLabel name
    // it. False when it cannot be written.
    bool SaveFile(const QString& path);
    // Keeps the notepad's text between sessions in path (rich text): what the file
    // holds is loaded now (MemoFileName stays as it is), and every change is written
    // to it a moment later and when the page goes, atomically, as the memos are. A
    // file that is there but cannot be read is left alone and not written over (false);
    // a failed write is told once through fileProblem, until a write succeeds again.
    bool KeepTextIn(const QString& path);
    // Writes the kept text now when it changed since the last write; true when nothing
    // is left unwritten.
    bool SaveKeptText();
    const QString& KeptTextFile() const { return m_keptFile; }
    ~TMemoPage() override;

    // The editor's content on the rich-text model, and back.
    platform::TRtfDocument Document() const;
    void SetDocument(const platform::TRtfDocument& document);

    // The full name of the file last opened or saved ("" at start).
    QString MemoFileName;
    // The folder the open and save dialogs start in (the setting SaveDirectory).
    QString SaveDirectory;
    // The code page of an opened plain text that tells nothing of its own (no byte-order
    // mark, not UTF-8): the character-set option's; 0 for the system's.
    int FallbackCodePage = 0;

    // ---- formatting of the selection ---------------------------------------------------
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ApplyFont(const QFont& font, const QColor& color);
    void ApplyColor(const QColor& color);

    // ---- toolbar -------------------------------------------------------------------------
    void TBMemoOpenClick();
    void TBMemoSaveClick();
    void TBMemoPrintClick();
    void TBMemoFontClick();
    void TBMemoPainterClick();

    // ---- edit context menu ---------------------------------------------------------------
    // The control the menu acts on: the one it was opened over, or the one set last.
    void SetPopupComponent(QWidget* control) { m_popupComponent = control; }
    QWidget* PopupComponent() const { return m_popupComponent; }
    // Opens MemoPopupMenu for control at the global point.
    void PopupFor(QWidget* control, const QPoint& globalPos);
    // Lets a text field (line edit, combo box, text editor) open MemoPopupMenu.
    void AttachPopupMenu(QWidget* control);
    void miMemoCopyClick();
    void miMemoCutClick();
    void miMemoPasteClick();
    // The clipboard's Unicode text, or "" when it holds none.
    static QString GetClipboardWideText();

    // The dialogs (a test replaces them). Each returns nothing when cancelled.
    // The open and save dialogs give the chosen file and the index of the chosen filter.
    struct TFileChoice {
        QString Path;
        int FilterIndex = 0;
    };
    std::function<std::optional<TFileChoice>(bool save)> ChooseFile;
    std::function<std::optional<std::pair<QFont, QColor>>(const QFont& font, const QColor& color)> ChooseFont;
    std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;

signals:
    // The file at path could not be read (writing false) or written (writing true).
    void fileProblem(const QString& path, bool writing);

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QLabel* MemoLabel = nullptr;
    QTextEdit* TREMemo = nullptr;
    QToolBar* MemoToolbar = nullptr;
    QAction* TBMemoOpen = nullptr;
    QAction* TBMemoSave = nullptr;
    QAction* TBMemoPrint = nullptr;
    QAction* TBMemoFont = nullptr;
    QAction* TBMemoBold = nullptr;
    QAction* TBMemoItalic = nullptr;
    QAction* TBMemoUnderline = nullptr;
    QAction* TBMemoPainter = nullptr;
    QMenu* MemoPopupMenu = nullptr;
    QAction* miMemoCopy = nullptr;
    QAction* miMemoCut = nullptr;
    QAction* miMemoPaste = nullptr;

private:
    void NameFile(const QString& path);
    QPointer<QWidget> m_popupComponent;
    QString m_keptFile;
    QTimer* m_keepTimer = nullptr;
    bool m_keptChanged = false;
    bool m_keptFailureTold = false;
};

}  // namespace personal
