#pragma once

#include <QProxyStyle>

namespace Platform {

// The desktop's own style, with the arrows of the menu bar's and the tool
// bars' extension buttons read only when one is first drawn. Every menu bar
// makes such a button at once, shown only when its menus do not fit, and
// reading the arrow's file asks every image plugin whether it reads it too,
// which loads them all into a program that never shows the arrow.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace Platform
