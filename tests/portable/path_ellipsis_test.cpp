// The chosen folder's line in the settings dialog: a path that fits is shown whole; a
// longer one loses its middle to "...", keeping the drive and the folder's own name;
// characters are never split.
#include "core/path_ellipsis.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// One unit per character, as a fixed-pitch font draws them.
int characters(std::string_view text) {
    int n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

struct ShortenCase {
    const char* path;
    int width;
    const char* shown;
};

const ShortenCase kCases[] = {
    {R"(C:\Photos)", 20, R"(C:\Photos)"},
    {R"(C:\Users\Someone\Pictures\Holiday 2019)", 39, R"(C:\Users\Someone\Pictures\Holiday 2019)"},
    {R"(C:\Users\Someone\Pictures\Holiday 2019)", 30, R"(C:\Users\Someo...\Holiday 2019)"},
    {R"(C:\Users\Someone\Pictures\Holiday 2019)", 18, R"(C:...\Holiday 2019)"},
    {R"(C:\Users\Someone\Pictures\Holiday 2019)", 15, R"(...Holiday 2019)"},
    {R"(C:\Users\Someone\Pictures\Holiday 2019)", 10, R"(...ay 2019)"},
    {R"(\\server\share\a very long folder name)", 20, R"(... long folder name)"},
    {R"(\\server\share\photos\2020)", 20, R"(\\server\sha...\2020)"},
    {R"(C:\Fotos\Ünïcödé 写真\фото)", 16, R"(C:\Fotos...\фото)"},
    {R"(C:\Fotos\Ünïcödé 写真\фото)", 19, R"(C:\Fotos\Ün...\фото)"},
    {"abcdef", 3, "..."},
};

TEST(PathEllipsis, LongPathsLoseTheirMiddle) {
    for (const ShortenCase& c : kCases) {
        SCOPED_TRACE(c.path);
        const std::string shown = shorten_path(c.path, c.width, characters);
        EXPECT_EQ(shown, c.shown);
        if (shown != "...") {
            EXPECT_LE(characters(shown), c.width);
        }
    }
}

}  // namespace
}  // namespace quorvane
