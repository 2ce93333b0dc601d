#include "systemservices.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#ifdef _WIN32
#include "windowslauncher.h"
#include "windowsregistry.h"
#else
#include "processlauncher.h"
#endif

namespace Platform {

namespace {

#ifndef _WIN32
// Holds the system-information tool as the search path has it when a key is
// opened with none open, so a tool installed while the program runs is found.
class SearchPathRegistry final : public Registry {
public:
    bool OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle) override
    {
        if (values.OpenKeys() == 0) {
            values = MemoryRegistry();
            AddSystemInformationTool(values);
        }
        return values.OpenKey(root, subKey, access, handle);
    }

    bool QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                    std::uint32_t& size) override
    {
        return values.QueryValue(handle, name, type, buffer, size);
    }

    void CloseKey(Handle handle) override { values.CloseKey(handle); }

private:
    MemoryRegistry values;
};
#endif

}  // namespace

void AddSystemInformationTool(MemoryRegistry& registry)
{
    // a relative directory would let whatever lies in the current directory win
    QStringList directories;
    for (const QString& directory : QFile::decodeName(qgetenv("PATH")).split(QDir::listSeparator())) {
        if (QDir::isAbsolutePath(directory))
            directories << directory;
    }
    if (directories.isEmpty())
        return;
    for (const QString& tool : {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")}) {
        const QString path = QStandardPaths::findExecutable(tool, directories);
        if (!path.isEmpty()) {
            // stored as the file name's own bytes, which the launcher reads back alike
            registry.SetString(HkeyLocalMachine, SystemInformationKey, SystemInformationValue,
                               QFile::encodeName(path).toStdString());
            return;
        }
    }
}

Registry& SystemRegistry()
{
#ifdef _WIN32
    static WindowsRegistry registry;
#else
    static SearchPathRegistry registry;
#endif
    return registry;
}

Launcher& SystemLauncher()
{
#ifdef _WIN32
    static WindowsLauncher launcher;
#else
    static ProcessLauncher launcher;
#endif
    return launcher;
}

}  // namespace Platform
