// qel's own command-line options; everything else is left for Qt (-display, -platform, …).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qel {

struct CommandLine {
    // How long a tapped key's caps stay lit at the least, from its press.
    std::chrono::milliseconds tapTime{40};
    bool help = false;
    std::string error; // set when an option of qel's is malformed
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// What --help prints.
const char* commandLineHelp();

} // namespace qel
