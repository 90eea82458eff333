#pragma once
// The one place fonts are made: the forms' and controls' regular faces at a character
// height designed at 96 dots per inch.
#include <string_view>

#include "platform/win_handles.h"

namespace quorvane::win {

// The face of every dialog's text: the installer's and the settings dialog's.
inline constexpr std::string_view kDialogFontFace = "MS Sans Serif";

// A regular font of the face (a sans-serif face, such as kDialogFontFace), whose
// characters are `character_height` pixels high at 96 dots per inch, scaled to `dpi`.
// Empty when the system refuses it; the text then shows in the system's font.
[[nodiscard]] DeletedFont make_font(std::string_view face, int character_height, int dpi);

}  // namespace quorvane::win
