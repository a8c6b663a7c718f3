#pragma once
// Small pieces the main window's files share: captions made plain for a dialog's title
// and the colour values of the settings as Qt colours.
#include <QColor>
#include <QString>
#include <cstdint>

class QAction;

namespace shell {

// An action's caption without its "&" marks, as the title of the dialog it opens.
QString PlainCaption(const QAction* action);

// The colour values of the settings (red | green << 8 | blue << 16) as colours, and back.
QColor ToQColor(std::uint32_t value);
std::uint32_t FromQColor(const QColor& color);

}  // namespace shell
