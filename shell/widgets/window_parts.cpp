/*
 * Strips the ampersands from action captions and converts colours between QColor and a packed
 * number with red in the lowest byte, so 0x0000FF is pure red.
 */
#include "shell/widgets/window_parts.h"

#include <QAction>

namespace shell {

QString PlainCaption(const QAction* action)
{
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text;
}

QColor ToQColor(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

}  // namespace shell
