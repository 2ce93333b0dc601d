#pragma once

#include "launcher.h"

namespace Platform {

// Starts programs as detached processes and tests files through the file system.
class ProcessLauncher final : public Launcher {
public:
    bool Launch(const std::string& fileName) override;
    bool FileExists(const std::string& fileName) override;
};

}  // namespace Platform
