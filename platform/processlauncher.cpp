#include "processlauncher.h"

#include "codepage.h"

#include <QFileInfo>
#include <QProcess>

namespace Platform {

bool ProcessLauncher::Launch(const std::string& fileName)
{
    const QString name = FromCodePage(fileName.data(), static_cast<qsizetype>(fileName.size()));
    if (name.isEmpty())
        return false;
    // made absolute so that a bare name is not looked up on the search path
    return QProcess::startDetached(QFileInfo(name).absoluteFilePath(), {});
}

bool ProcessLauncher::FileExists(const std::string& fileName)
{
    const QFileInfo info(FromCodePage(fileName.data(), static_cast<qsizetype>(fileName.size())));
    return info.exists() && info.isFile();
}

}  // namespace Platform
