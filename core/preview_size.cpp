/*
 * Applies the minimum to each side by itself, so a 200 x 100 parent gives 200 x 112.
 */
#include "core/preview_size.h"

#include <algorithm>

namespace quorvane {

PreviewSize preview_size(int parent_client_width, int parent_client_height) {
    return {std::max(parent_client_width, kPreviewWidth),
            std::max(parent_client_height, kPreviewHeight)};
}

}  // namespace quorvane
