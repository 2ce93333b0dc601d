/*
 * Paints a pixmap centred in a widget that the Tab key can reach, with the style's focus rectangle
 * round it while focused. The size hint leaves the margin that keeps the frame off the picture.
 */
#include "iconpicture.h"

#include "accessiblerole.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
constexpr int FocusMargin = 2;
}

IconPicture::IconPicture(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture(picture)
{
    Platform::SetAccessibleRole("IconPicture", QAccessible::Graphic);
    setFocusPolicy(Qt::TabFocus);
}

QSize IconPicture::sizeHint() const
{
    // Logical pixels: a 32 x 32 picture at device pixel ratio 1 asks for 36 x 36.
    return picture.deviceIndependentSize().toSize() + QSize(2 * FocusMargin, 2 * FocusMargin);
}

void IconPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
