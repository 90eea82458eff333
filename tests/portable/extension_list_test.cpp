// The extensions a codec reports, split as Windows and Wine write them.
#include "core/extension_list.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(ExtensionList, CommasSemicolonsAndBlanks) {
    using List = std::vector<std::string>;
    const std::pair<const char*, List> cases[] = {
        {".tiff,.tif", {".tiff", ".tif"}},
        {".tif;.tiff", {".tif", ".tiff"}},
        {".jpg;.jpeg;.jfif", {".jpg", ".jpeg", ".jfif"}},
        {" .bmp , .dib,,.rle ", {".bmp", ".dib", ".rle"}},
        {".png", {".png"}},
        {"", {}},
        {";, ", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(split_extension_list(text), expected) << text;
}

}  // namespace
}  // namespace quorvane
