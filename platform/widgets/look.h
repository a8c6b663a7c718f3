#pragma once
// The look of the window: icons from the desktop's icon theme with the program's own
// drawings as fall-back, and the calm colours of the controls around the reading view.
#include <QIcon>
#include <QString>

class QApplication;
class QWidget;

namespace platform::look {

// The theme icon of that name (or its "-symbolic" variant); else the program's own
// ":/icons/<fallback>.svg".
QIcon Icon(const QString& themeName, const QString& fallback);
// Picks an icon theme when the desktop gives none, and the application's palette
// and style sheet.
void ApplyToApplication(QApplication& app);
// The style sheet of one of the main window's own parts (title line, favourite tabs,
// toolbars, the passage group), by its name; "" for the others.
QString StyleSheetFor(const QString& objectName);

}  // namespace platform::look
