/*
 * Finds a resource in the running executable's module and returns a view of its bytes, not a copy.
 */
#include "platform/resources.h"

#include <windows.h>

#include "core/messages.h"
#include "core/platform_error.h"
#include "platform/strings.h"

namespace quorvane::win {

std::span<const uint8_t> rcdata_resource(const std::string& name) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, widen(name).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // A failure at any step above leaves data null, so this one check covers them all.
    if (!data) throw PlatformError(resource_not_found(name));
    return {static_cast<const uint8_t*>(data), SizeofResource(module, info)};
}

}  // namespace quorvane::win
