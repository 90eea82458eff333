#pragma once
// An error reported by something outside our own logic: the registry, a resource, the
// JPEG library. It ends the event handler that met it and is shown in the error box;
// the program then goes on with the next event.
#include <stdexcept>
#include <string>

namespace quorvane {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quorvane
