#pragma once

#include <string>

namespace Platform {

// Starting a program and testing for a file, both by full file name; names
// are narrow, in the system's code page.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts the program in a normal window that takes the focus, without
    // waiting for it; no shell, no arguments. False when it cannot start or
    // when fileName is not absolute, as it would then depend on the current directory.
    virtual bool Launch(const std::string& fileName) = 0;

    // True when fileName names an existing file (not a directory).
    virtual bool FileExists(const std::string& fileName) = 0;
};

}  // namespace Platform
