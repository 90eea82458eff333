#include "platform/font.h"

#include "platform/dpi.h"
#include "platform/strings.h"

namespace quorvane::win {

DeletedFont make_font(std::string_view face, int character_height, int dpi) {
    // A negative height asks for the character height, without the internal leading.
    return DeletedFont(CreateFontW(-scale_to_dpi(character_height, dpi), 0, 0, 0, FW_NORMAL,
                                   FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                   widen(face).c_str()));
}

}  // namespace quorvane::win
