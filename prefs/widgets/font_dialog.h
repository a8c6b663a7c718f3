#pragma once
// TFontDialog: the font dialog of the font commands. It opens on the font in use (the
// family the system draws for the font's name, which need not be installed under that
// name), and, where the command has a text colour, offers the colour beside the font.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <functional>

class QFontDialog;
class QPushButton;

namespace prefs {

class TFontDialog : public QDialog {
    Q_OBJECT

public:
    // color invalid: the command has no colour, and none is offered.
    TFontDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QFont SelectedFont() const;
    QColor SelectedColor() const { return m_color; }
    void SetColor(const QColor& color);

    // The colour dialog behind ColorButton (an invalid colour: cancelled); a test
    // replaces it.
    std::function<QColor(const QColor& start)> AskColor;

    // The family the system draws for font (its own name when that is installed).
    static QString FamilyInUse(const QFont& font);

    QFontDialog* Fonts = nullptr;
    QPushButton* ColorButton = nullptr;  // hidden when the command has no colour

private:
    void ColorButtonClick();
    QColor m_color;
};

}  // namespace prefs
