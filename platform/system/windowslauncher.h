#pragma once

#include "launcher.h"

namespace Platform {

// Starts programs and tests files through the Windows process and file calls.
class WindowsLauncher final : public Launcher {
public:
    bool Launch(const std::string& fileName) override;
    bool FileExists(const std::string& fileName) override;
};

}  // namespace Platform
