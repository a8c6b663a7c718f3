/*
 * Puts Qt's own font dialog inside another dialog, so that a colour button can share the row with
 * OK and Cancel. The constructor resolves the family, builds the controls and hands the starting
 * colour to SetColor, which later colour choices also pass through. Callers read the font and
 * colour back after the dialog is accepted.
 */
#include "prefs/widgets/font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace prefs {

QString TFontDialog::FamilyInUse(const QFont& font)
{
    if (QFontDatabase::families().contains(font.family(), Qt::CaseInsensitive))
        return font.family();
    // The name is not installed, so QFontInfo reports the family that the system substitutes for
    // it.
    return QFontInfo(font).family();
}

TFontDialog::TFontDialog(const QFont& font, const QColor& color, QWidget* parent) : QDialog(parent), m_color(color)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(tr("Font"));
    auto* column = new QVBoxLayout(this);

    // the stock dialog's lists and sample, within this dialog
    Fonts = new QFontDialog(this);
    Fonts->setObjectName(QStringLiteral("Fonts"));
    // A native font dialog could not be embedded, and its own buttons would double the ones made
    // below.
    Fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // A QFontDialog is a window by default; this flag turns it into a plain child that the layout
    // can hold.
    Fonts->setWindowFlags(Qt::Widget);
    QFont start = font;
    start.setFamily(FamilyInUse(font));
    Fonts->setCurrentFont(start);
    column->addWidget(Fonts);

    auto* row = new QHBoxLayout;
    ColorButton = new QPushButton(tr("Text colour..."), this);
    ColorButton->setObjectName(QStringLiteral("ColorButton"));
    ColorButton->setVisible(color.isValid());
    connect(ColorButton, &QPushButton::clicked, this, &TFontDialog::ColorButtonClick);
    row->addWidget(ColorButton);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(buttons);
    column->addLayout(row);
    // Must come last, since SetColor uses both Fonts and ColorButton; an invalid colour changes
    // nothing.
    SetColor(color);
}

QFont TFontDialog::SelectedFont() const
{
    return Fonts->currentFont();
}

void TFontDialog::SetColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_color = color;
    QPixmap swatch(16, 16);
    swatch.fill(color);
    // The outline of a 15 by 15 rectangle covers pixels 0 to 15, the swatch's outer edge. The
    // temporary painter ends with this statement, before the pixmap becomes an icon.
    QPainter(&swatch).drawRect(0, 0, 15, 15);
    ColorButton->setIcon(QIcon(swatch));
    // the sample shows the text in its colour
    QPalette p = Fonts->palette();
    p.setColor(QPalette::Text, color);
    // The sample is recognised by its group box parent, so the line edits outside such a box keep
    // their colours.
    for (QLineEdit* sample : Fonts->findChildren<QLineEdit*>())
        if (qobject_cast<QGroupBox*>(sample->parentWidget()))
            sample->setPalette(p);
}

void TFontDialog::ColorButtonClick()
{
    const QColor chosen = AskColor ? AskColor(m_color) : QColorDialog::getColor(m_color, this);
    if (chosen.isValid())
        SetColor(chosen);
}

}  // namespace prefs
