#pragma once

#include "launcher.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Pretends to start programs: a launch succeeds when its file is one of files.
class RecordingLauncher final : public Platform::Launcher {
public:
    bool Launch(const std::string& fileName) override
    {
        launched.push_back(fileName);
        if (raises)
            throw std::runtime_error("launch raised");
        return files.count(fileName) > 0;
    }

    bool FileExists(const std::string& fileName) override { return files.count(fileName) > 0; }

    std::set<std::string> files;
    std::vector<std::string> launched;
    bool raises = false;
};
