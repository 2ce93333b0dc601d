#pragma once

#include "launcher.h"
#include "memoryregistry.h"
#include "registry.h"

namespace Platform {

// The two places under HKEY_LOCAL_MACHINE that tell where the system-information
// tool is, read in this order: its full name, then the folder of the shared
// tools, which holds it under the program's name.
inline constexpr const char* SystemInformationKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* SystemInformationValue = "PATH";
inline constexpr const char* SharedToolsLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* SharedToolsLocationValue = "MSINFO";
inline constexpr const char* SharedToolsProgram = "\\MSINFO32.EXE";

// The host's registry: the real one on Windows; elsewhere one that records the
// host's system-information tool, looked up afresh each time a key is opened.
Registry& SystemRegistry();

// The host's way of starting programs and testing files.
Launcher& SystemLauncher();

// Records in registry the full name of the first system-information program
// found in the absolute directories of the search path, if any.
void AddSystemInformationTool(MemoryRegistry& registry);

}  // namespace Platform
