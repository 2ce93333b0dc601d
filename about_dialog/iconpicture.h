#pragma once

#include <QPixmap>
#include <QWidget>

// A picture that shows one icon, takes the focus from the keyboard and shows
// when it has it.
class IconPicture : public QWidget {
    Q_OBJECT
public:
    explicit IconPicture(const QPixmap& picture, QWidget* parent = nullptr);

    // the picture with room around it for the focus frame
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture;
};
