#pragma once
// The size of the preview inside the settings page's little monitor: 152 x 112, or the
// whole client area of the parent where that is larger (a display scaled above 100 %).
namespace quorvane {

inline constexpr int kPreviewWidth = 152;
inline constexpr int kPreviewHeight = 112;

struct PreviewSize {
    int width = kPreviewWidth;
    int height = kPreviewHeight;
    bool operator==(const PreviewSize&) const = default;
};

// Each side is the parent's, but never less than the classic size.
PreviewSize preview_size(int parent_client_width, int parent_client_height);

}  // namespace quorvane
