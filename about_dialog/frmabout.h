#pragma once

#include "codepage.h"
#include "launcher.h"
#include "registry.h"

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>
#include <cstdint>

class IconPicture;
class QLabel;
class QPushButton;

// The About window: names the method, its version and its authors, and starts
// the system-information tool. Modeless and hidden, not destroyed, when closed;
// with the main window as its parent it stays off the taskbar.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Reads the host's registry and starts programs on the host.
    explicit frmAbout(QWidget* parent = nullptr);
    // Reads registry and starts programs through launcher, their texts in codePage.
    frmAbout(Platform::Registry& registry, Platform::Launcher& launcher, QWidget* parent = nullptr,
             Platform::CodePage codePage = {});

    // Starts the system-information tool found through the registry, or says it is unavailable.
    void StartSysInfo();

    // What became of one value's read.
    enum class KeyValueRead {
        Found,    // read into KeyVal
        NotFound, // no such key or value; "" in KeyVal
        NoBytes   // the value holds no bytes, so the read ends without a result
    };
    Q_ENUM(KeyValueRead)

    // Reads value SubKeyRef of key KeyName under KeyRoot into KeyVal.
    KeyValueRead GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                                    QString& KeyVal);

    // Esc and the close box press OK.
    void reject() override;

    // One stroke of a line: the pixels it fills and their colour.
    struct LineStroke {
        QRect strip;
        QColor colour;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool LaunchSysInfo();

    Platform::Registry& registry;
    Platform::Launcher& launcher;
    const Platform::CodePage codePage;

    IconPicture* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* Label1 = nullptr;
    // the separator's two strokes, member 0 painted first
    LineStroke Line1[2];
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdOK = nullptr;
};
