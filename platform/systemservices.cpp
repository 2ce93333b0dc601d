/*
 * Hands out one registry and one launcher for the whole process, each built on first use. Away
 * from Windows the registry is held in memory, and AddSystemInformationTool fills it with the path
 * of a tool found on the search path.
 */
#include "systemservices.h"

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

void AddSystemInformationTool(MemoryRegistry& registry)
{
    for (const QString& tool : {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")}) {
        // List order is preference: hardinfo is looked for only when hardinfo2 is missing.
        const QString path = QStandardPaths::findExecutable(tool);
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
    // The search runs once; later calls return the same filled registry.
    static MemoryRegistry registry = [] {
        MemoryRegistry filled;
        AddSystemInformationTool(filled);
        return filled;
    }();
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
