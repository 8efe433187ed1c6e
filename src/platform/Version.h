// The program's version text, taken from the build.
#pragma once

namespace qel {

const char* programVersion();

} // namespace qel
