// The literal long form of a path: a full path keeps every name as it stands (trailing
// dots and blanks too) behind "\\?\" or "\\?\UNC\"; what needs the system's clean-up
// (relative paths, "." and "..") is left to it.
#include "core/long_path.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(LongPath, FullPathsKeepEveryNameAsItIs) {
    struct Case {
        const char* path;
        std::optional<std::string> literal;
    };
    const Case cases[] = {
        {R"(C:\Users\Someone\Pictures\Trip.)", R"(\\?\C:\Users\Someone\Pictures\Trip.)"},
        {R"(C:\Users\Someone\Pictures\Trip \a.jpg)", R"(\\?\C:\Users\Someone\Pictures\Trip \a.jpg)"},
        {R"(D:\Trip...\Trip  \photo.jpg)", R"(\\?\D:\Trip...\Trip  \photo.jpg)"},
        {R"(\\nas\photos\2019\Trip.)", R"(\\?\UNC\nas\photos\2019\Trip.)"},
        {"C:/Photos/Ünïcödé 写真/a.jpg", R"(\\?\C:\Photos\Ünïcödé 写真\a.jpg)"},
        {R"(C:\Photos\\Holiday\)", R"(\\?\C:\Photos\Holiday\)"},
        {R"(c:\)", R"(\\?\c:\)"},
        // Already literal: as it is.
        {R"(\\?\C:\Photos\Trip.)", R"(\\?\C:\Photos\Trip.)"},
        {R"(\\?\UNC\nas\photos)", R"(\\?\UNC\nas\photos)"},
        // Needing the system's clean-up first.
        {R"(C:\Photos\..\Trip)", std::nullopt},
        {R"(C:\Photos\.\Trip)", std::nullopt},
        {R"(Photos\Trip.)", std::nullopt},
        {R"(C:Photos)", std::nullopt},
        {R"(\Photos)", std::nullopt},
        {R"(\\nas)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(literal_long_path(c.path), c.literal) << c.path;
}

}  // namespace
}  // namespace quorvane
