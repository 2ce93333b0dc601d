#include "processlauncher.h"

#include <QDir>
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
    // a bare name would be looked up on the search path, a relative one in the current directory
    if (!QDir::isAbsolutePath(name))
        return false;
    return QProcess::startDetached(name, {});
}

bool ProcessLauncher::FileExists(const std::string& fileName)
{
    const QFileInfo info(FileName(fileName));
    return info.exists() && info.isFile();
}

}  // namespace Platform
