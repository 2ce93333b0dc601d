#include "processlauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Platform {

namespace {

// File names are bytes in the file system's own encoding.
QString FileName(const std::string& bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

bool ProcessLauncher::Launch(const std::string& fileName)
{
    const QString name = FileName(fileName);
    if (name.isEmpty())
        return false;
    // made absolute so that a bare name is not looked up on the search path
    return QProcess::startDetached(QFileInfo(name).absoluteFilePath(), {});
}

bool ProcessLauncher::FileExists(const std::string& fileName)
{
    const QFileInfo info(FileName(fileName));
    return info.exists() && info.isFile();
}

}  // namespace Platform
