#pragma once
// The look of the window: icons from the desktop's icon theme with the program's own
// drawings as fall-back, and the calm colours of the controls around the reading view.
#include <QIcon>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

namespace platform::look {

// When the desktop names an icon theme: its flat ("-symbolic") icon of that name, or
// its icon of that name. Otherwise, and for names the theme lacks, the program's own
// flat drawing ":/icons/<fallback>.svg" in the palette's text colour.
QIcon Icon(const QString& themeName, const QString& fallback);
// The desktop prefers dark windows (its palette is dark, or GTK_THEME names a dark
// variant).
bool DesktopIsDark();
// The calm light or dark palette of the window (the pages keep the reader's colours).
QPalette CalmPalette(bool dark);
// The application's style and palette, following the desktop's light or dark choice.
void ApplyToApplication(QApplication& app);
// The style sheet of one of the main window's own parts (title line, favourite tabs,
// toolbars, the passage group), by its name; "" for the others.
QString StyleSheetFor(const QString& objectName);

}  // namespace platform::look
