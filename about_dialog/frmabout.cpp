#include "frmabout.h"

#include "codepage.h"
#include "fittinglabel.h"
#include "iconpicture.h"
#include "pngimage.h"
#include "showmessage.h"
#include "systemservices.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <array>
#include <exception>
#include <utility>

namespace {

const char* const UnavailableMessage = "System Information Is Unavailable At This Time";

// One stroke of the separator: from x1 to x2 twips at y twips, so many pixels high.
struct LinePlace {
    int x1, x2, y, pixels;
};

// Where the dialog opens and places its controls, in twips: the dialog's own
// place is its client area's, from the screen's top-left corner; the controls'
// are from the client area's top-left corner. The icon sizes itself to its picture.
namespace Layout {
//                                                 left  top   width  height
constexpr Platform::TwipsPlace frmAbout           {2340, 1935, 5730,  2850};
constexpr Platform::TwipsPlace picIcon            {240,  240,  540,   540};
constexpr Platform::TwipsPlace lblTitle           {1050, 240,  3885,  480};
constexpr Platform::TwipsPlace lblVersion         {1050, 780,  3885,  225};
constexpr Platform::TwipsPlace lblDescription     {1050, 1200, 3885,  330};
constexpr Platform::TwipsPlace Label1             {1050, 1560, 3885,  330};
constexpr Platform::TwipsPlace cmdSysInfo         {1080, 2280, 1245,  345};
constexpr Platform::TwipsPlace cmdOK              {3240, 2280, 1260,  345};
//                                                 x1    x2    y      pixels
constexpr LinePlace Line1White                    {120,  5669, 2040,  2};
constexpr LinePlace Line1Grey                     {90,   5654, 2040,  1};
}  // namespace Layout

constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A fitted label of the dialog, its text black where black is set; arguments as Platform::NewLabel takes them.
QLabel* NewFittedLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, bool black)
{
    QLabel* label = Platform::NewLabel(parent, name, geometry, text);
    Platform::FitCaptions({{label, text}});
    if (black) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

// One stroke of the separator: the strip of pixels it fills, in its colour.
frmAbout::LineStroke NewLine(const LinePlace& place, const QColor& colour)
{
    const int left = Platform::TwipsToPixels(place.x1);
    return {QRect(left, Platform::TwipsToPixels(place.y), Platform::TwipsToPixels(place.x2) - left, place.pixels),
            colour};
}

QPushButton* NewButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : frmAbout(Platform::SystemRegistry(), Platform::SystemLauncher(), parent)
{
}

frmAbout::frmAbout(Platform::Registry& registry, Platform::Launcher& launcher, QWidget* parent,
                   Platform::CodePage codePage)
    : QDialog(parent, DialogFlags), registry(registry), launcher(launcher), codePage(std::move(codePage))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Triangulation"));
    setFixedSize(Platform::TwipsRect(Layout::frmAbout).size());

    picIcon = new IconPicture(QPixmap::fromImage(Platform::ReadPng(QStringLiteral(":/icons/triangulate-32.png"))), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QStringLiteral("Triangulate icon"));
    picIcon->setGeometry(QRect(Platform::TwipsRect(Layout::picIcon).topLeft(), picIcon->sizeHint()));

    lblTitle = NewFittedLabel(this, "lblTitle", Platform::TwipsRect(Layout::lblTitle),
                              QStringLiteral("Delaunay Triangulation"), true);
    lblVersion = NewFittedLabel(this, "lblVersion", Platform::TwipsRect(Layout::lblVersion),
                                QStringLiteral("Version: Non-Constrained"), false);
    lblDescription = NewFittedLabel(this, "lblDescription", Platform::TwipsRect(Layout::lblDescription),
                                    QStringLiteral("Triangulation by Bowyer\u2013Watson incremental insertion."), true);
    Label1 = NewFittedLabel(this, "Label1", Platform::TwipsRect(Layout::Label1),
                            QStringLiteral("Written in C++ by the Triangulate developers."), true);
    Platform::FitCaptions({{lblDescription, lblDescription->text()}, {Label1, Label1->text()}});
    // a screen reader opening a dialog reads its lines of three words or more, once each: the title
    // line, of two words, carries the version line's, of two as well
    lblTitle->setAccessibleName(lblTitle->text() + QStringLiteral(". ") + lblVersion->text() + QStringLiteral("."));

    // an etched groove: the grey stroke lies over the top half of the white one
    Line1[0] = NewLine(Layout::Line1White, QColor(255, 255, 255));
    Line1[1] = NewLine(Layout::Line1Grey, QColor(128, 128, 128));

    cmdSysInfo = NewButton(this, "cmdSysInfo", Platform::TwipsRect(Layout::cmdSysInfo),
                           QStringLiteral("&System Info..."));
    cmdOK = NewButton(this, "cmdOK", Platform::TwipsRect(Layout::cmdOK), QStringLiteral("OK"));
    cmdOK->setDefault(true);

    setTabOrder(cmdOK, picIcon);
    setTabOrder(picIcon, cmdSysInfo);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::reject()
{
    cmdOK->click();
}

void frmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // painted, not made of widgets, so a screen reader meets no empty controls
    QPainter painter(this);
    for (const LineStroke& stroke : Line1)
        painter.fillRect(stroke.strip, stroke.colour);
}

void frmAbout::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // each opening starts afresh at the designed place, with OK focused
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        setGeometry(Platform::TwipsRect(Layout::frmAbout).translated(origin));
        cmdOK->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void frmAbout::StartSysInfo()
{
    bool launched = false;
    try {
        launched = LaunchSysInfo();
    } catch (const std::exception&) {
        launched = false;
    }
    if (!launched)
        Platform::ShowMessage(QString::fromLatin1(UnavailableMessage));
}

bool frmAbout::LaunchSysInfo()
{
    QString SysInfoPath;
    switch (GetKeyValue(Platform::HkeyLocalMachine, QString::fromLatin1(Platform::SystemInformationKey),
                        QString::fromLatin1(Platform::SystemInformationValue), SysInfoPath)) {
    case KeyValueRead::Found:
        return launcher.Launch(codePage.FromText(SysInfoPath));
    case KeyValueRead::NoBytes:
        return false;
    case KeyValueRead::NotFound:
        break;
    }

    if (GetKeyValue(Platform::HkeyLocalMachine, QString::fromLatin1(Platform::SharedToolsLocationKey),
                    QString::fromLatin1(Platform::SharedToolsLocationValue), SysInfoPath) != KeyValueRead::Found)
        return false;
    const std::string program = codePage.FromText(SysInfoPath + QLatin1String(Platform::SharedToolsProgram));
    return launcher.FileExists(program) && launcher.Launch(program);
}

frmAbout::KeyValueRead frmAbout::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                                             QString& KeyVal)
{
    Platform::Registry::Handle hKey = 0;
    // read rights alone: asking to write too fails wherever the account may not change the key
    if (!registry.OpenKey(KeyRoot, codePage.FromText(KeyName), Platform::KeyRead, hKey)) {
        KeyVal.clear();
        return KeyValueRead::NotFound;
    }

    std::array<unsigned char, Platform::ValueBufferSize> buffer{};
    std::uint32_t KeyValSize = buffer.size();
    std::uint32_t KeyValType = 0;
    if (!registry.QueryValue(hKey, codePage.FromText(SubKeyRef), KeyValType, buffer.data(), KeyValSize)) {
        KeyVal.clear();
        registry.CloseKey(hKey);
        return KeyValueRead::NotFound;
    }
    if (KeyValSize == 0) {
        // no last character to test: the read ends without a result
        registry.CloseKey(hKey);
        return KeyValueRead::NoBytes;
    }

    // the bytes stored, less a terminating zero, so a multi-byte code page decodes them whole
    const qsizetype kept = buffer[KeyValSize - 1] == 0 ? KeyValSize - 1 : KeyValSize;
    const QString tmpVal = codePage.ToText(reinterpret_cast<const char*>(buffer.data()), kept);

    switch (KeyValType) {
    case Platform::RegSz:
        KeyVal = tmpVal;
        break;
    case Platform::RegDword:
        // the kept characters' codes, last first, so the bytes read as one hexadecimal number
        for (qsizetype i = tmpVal.size() - 1; i >= 0; --i)
            KeyVal += QString::number(tmpVal.at(i).unicode(), 16).toUpper();
        KeyVal = QStringLiteral("&h") + KeyVal;
        break;
    default:
        break;
    }
    registry.CloseKey(hKey);
    return KeyValueRead::Found;
}
