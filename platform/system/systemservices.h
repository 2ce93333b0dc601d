#pragma once

#include "launcher.h"
#include "memoryregistry.h"
#include "registry.h"

namespace Platform {

// Where the system-information tool's location is recorded.
inline constexpr const char* SystemInformationKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* SystemInformationValue = "PATH";

// The host's registry: the real one on Windows; elsewhere one that records the
// host's system-information tool, looked up afresh each time a key is opened.
Registry& SystemRegistry();

// The host's way of starting programs and testing files.
Launcher& SystemLauncher();

// Records in registry the full name of the first system-information program
// found in the absolute directories of the search path, if any.
void AddSystemInformationTool(MemoryRegistry& registry);

}  // namespace Platform
