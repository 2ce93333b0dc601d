#pragma once

#include <optional>
#include <ostream>
#include <string>

// What the program answers on its command line, before any window system is
// asked for anything: --help and --version, and a refusal of anything else.
namespace CommandLine {

// The exit status where the program ends with its answer; nothing where it
// was given no arguments and opens its window.
std::optional<int> Answer(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

// What --help prints: what the program does, its keys and where the manual is.
std::string Help();

}  // namespace CommandLine
