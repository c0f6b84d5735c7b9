/*
 * Builds fonts with fallback families, and buttons that share one look.
 */
#include "ui/WidgetStyle.h"

#include <QPushButton>

namespace quillora {

QFont VerdanaFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    // Families are tried in order, so a system without Verdana still gets a named substitute.
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont ArialFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPushButton *MakeButton(const QString &name, const QString &text, int width, int height, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(width, height);
    button->setFont(VerdanaFont());
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter could then
    // press one.
    button->setAutoDefault(false);
    return button;
}

} // namespace quillora
