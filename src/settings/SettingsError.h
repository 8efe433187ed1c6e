// The errors the settings code raises; their texts are the ones a user sees in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace qel {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is no integer text or colour text.
class ConversionError : public SettingsError {
public:
    explicit ConversionError(const std::string& text);
};

// "qel.ini" is there but cannot be read.
class FileOpenError : public SettingsError {
public:
    FileOpenError(const std::string& path, const std::string& cause);
};

// "qel.ini" cannot be created or replaced.
class FileCreateError : public SettingsError {
public:
    FileCreateError(const std::string& path, const std::string& cause);
};

// Fewer bytes reached the disk than were given.
class FileWriteError : public SettingsError {
public:
    FileWriteError();
};

} // namespace qel
