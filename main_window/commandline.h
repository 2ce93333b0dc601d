#pragma once

#include <optional>
#include <string>

// What the program answers on its command line, before any window system is
// asked for anything: --help and --version, and a refusal of anything else.
namespace CommandLine {

// How the program ends where it answers on its command line alone.
struct Answered {
    int status = 0;
    std::string out;  // for the standard output
    std::string err;  // for the standard error
};

// The answer to the arguments; nothing where there were none, and the window opens.
std::optional<Answered> Answer(int argc, const char* const argv[]);

// What --help prints: what the program does, its keys and where the manual is.
std::string Help();

}  // namespace CommandLine
