#pragma once
// The photographs embedded in the program's own module as RCDATA.
#include <cstdint>
#include <span>
#include <string>

namespace quorvane::win {

// The bytes of the named RCDATA resource; they live as long as the module. Raises
// PlatformError("Resource <name> not found") when there is none.
std::span<const uint8_t> rcdata_resource(const std::string& name);

}  // namespace quorvane::win
