// The program's start-up sequence, kept out of main() so it can be driven from a harness.
#pragma once

namespace qel {

// Runs qel until its main window closes; gives the process exit code.
int runQel(int argc, char** argv);

} // namespace qel
