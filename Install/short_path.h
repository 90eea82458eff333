#pragma once
// The installer's helper: the short (8.3) form of an existing path.
#include <string>

namespace quorvane {

// The short form of `path`, or the empty text when the lookup fails, including when the
// short form (258 characters at most) does not fit the buffer; GetLastError then says why.
std::string ShortPath(const std::string& path);

}  // namespace quorvane
