// What qel-keys gives up before it reads a key: root, its other descriptors, its folder, and every
// system call its job does not need.
#pragma once

#include <sys/types.h>

#include <string>

namespace qel {

// As root, becomes nobody with just the input group for good, so that keyboards plugged in later
// still open and nothing else of root is left. Gives what went wrong, or nothing.
std::string dropRoot();

// No new privileges, no core dumps or tracing, death with the parent: the helper dies with qel
// even when qel cannot signal it. Then every descriptor past the standard three is closed and the
// folder is the root. Gives what went wrong, or nothing.
std::string confine(pid_t parent);

// Allows only the system calls qel-keys makes while it reads keys; any other ends the process.
// Gives what went wrong, or nothing.
std::string allowOnlyKeyReading();

} // namespace qel
