#include "iconpicture.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int FocusMargin = 2;

// A screen reader meets the picture as an image, under its accessible name.
QAccessibleInterface* PictureAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("IconPicture") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

IconPicture::IconPicture(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture(picture)
{
    static const bool accessible = (QAccessible::installFactory(PictureAccessible), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::TabFocus);
}

QSize IconPicture::sizeHint() const
{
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
