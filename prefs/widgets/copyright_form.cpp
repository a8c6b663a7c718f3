/*
 * Builds a modal window with one HTML view above an OK button at the lower right, and centres it
 * on the primary screen whenever it is shown. The view lives as long as the dialog, so its page
 * can be loaded between construction and ShowModal.
 */
#include "prefs/widgets/copyright_form.h"

using platform::THtmlView;

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace prefs {

TCopyrightForm::TCopyrightForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CopyrightForm"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setSizeGripEnabled(true);
    resize(593, 391);

    auto* layout = new QVBoxLayout(this);
    // With no margin on three sides the view reaches the window's edges; the 8 pixels below, and
    // the spacing after OK, keep the button off the border.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(8);
    Viewer = new THtmlView(this);
    Viewer->setObjectName(QStringLiteral("Viewer"));
    Viewer->SetDefFontName(QStringLiteral("Times New Roman"));
    // web addresses open in the desktop's browser; the view follows the other links
    Viewer->OnHotSpotClick = [](THtmlView&, const QString& target, bool& handled) {
        if (target.startsWith(QLatin1String("http://")) || target.startsWith(QLatin1String("https://"))) {
            // Marks the click as dealt with, so that the view does not try to load the address
            // itself.
            handled = true;
            QDesktopServices::openUrl(QUrl(target));
        }
    };
    layout->addWidget(Viewer, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(OKButton);
    row->addSpacing(8);
    layout->addLayout(row);
}

int TCopyrightForm::ShowModal()
{
    return exec();
}

void TCopyrightForm::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QRect frame = frameGeometry();
        // On a 1920 by 1080 screen at 0,0 a frame of 593 by 391 lands at 663,344.
        move(s.x() + (s.width() - frame.width()) / 2, s.y() + (s.height() - frame.height()) / 2);
    }
    QDialog::showEvent(event);
}

}  // namespace prefs
