// Monitors of different colour profiles, which Wine cannot give itself (it has one profile
// for the whole X screen): a variant of the saver takes each monitor's profile from a file
// the test puts in the colour folder for it, here Adobe RGB (1998) from Debian's
// colord-data for the second monitor, sRGB for the others. Each monitor shows its picture
// converted for its own profile, exactly as our own code converts and composes it: the
// built-in photographs and an untagged picture of the user's unchanged on the sRGB
// monitors and converted on the Adobe RGB one, as one picture for every monitor and with
// a picture of its own for each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/colour_conversion.h"
#include "display_profile_harness.h"
#include "faults_support.h"
#include "harness.h"
#include "monitors_harness.h"
#include "own_photos_harness.h"
#include "platform/win_handles.h"

namespace quorvane::e2e {
namespace {

constexpr size_t kAdobeMonitor = 1;

// The number N of the monitor's device name \\.\DISPLAYN; empty when it has no such name.
std::wstring device_number(const RECT& monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&monitor, MONITOR_DEFAULTTONULL), &info)) return {};
    const std::wstring device = info.szDevice, prefix = L"\\\\.\\DISPLAY";
    return device.rfind(prefix, 0) == 0 ? device.substr(prefix.size()) : std::wstring{};
}

class EveryMonitorInColour : public testing::Test {
protected:
    void SetUp() override {
        monitors_ = monitor_rects();
        ASSERT_EQ(monitors_.size(), 3u) << "these tests need a desktop of three monitors";
        delete_settings();
        const std::vector<uint8_t> adobe = colord_profile(L"AdobeRGB1998.icc");
        ASSERT_FALSE(adobe.empty()) << "Debian's colord-data is missing";
        const std::wstring number = device_number(monitors_[adobe_]);
        ASSERT_FALSE(number.empty()) << "the monitor has no device name \\\\.\\DISPLAYN";
        profile_file_ = system_folder() + L"spool\\drivers\\color\\quorvane-monitor-" + number + L".icc";
        ASSERT_TRUE(write_whole_file(profile_file_, adobe)) << "the profile could not be put in the colour folder";
        spaces_.assign(monitors_.size(), ColourSpace{});
        spaces_[adobe_] = display_colour_space(adobe);
        ASSERT_TRUE(conversions_->changes(ColourSpace{}, spaces_[adobe_])) << "Adobe RGB taken for sRGB";
    }
    void TearDown() override {
        if (!profile_file_.empty()) DeleteFileW(profile_file_.c_str());
        delete_settings();
    }

    // The monitors as the saver describes them to its pictures, the primary first.
    ShowTarget screens() const {
        ShowTarget target{width_of(monitors_[0]), height_of(monitors_[0])};
        for (size_t m = 1; m < monitors_.size(); ++m)
            target.other_screens.push_back({width_of(monitors_[m]), height_of(monitors_[m])});
        target.screen_colours = spaces_;
        target.colours = conversions_;
        return target;
    }

    // The Adobe RGB monitor's frame differs clearly from the unconverted one: on more than
    // a quarter of the monitor's pixels (the built-in photograph's muted colours move by
    // little, less than a level on average, but on most of its pixels).
    void expect_clearly_converted(const Frame& converted, const Frame& unconverted) const {
        const RECT& m = monitors_[adobe_];
        EXPECT_GT(count_differences(converted, unconverted), width_of(m) * height_of(m) / 4)
            << "the mean difference: " << mean_difference(converted, unconverted);
    }

    // A built-in photograph on each monitor: as composed before colours were managed, and
    // as expected now, converted whole for the monitor's profile before it is composed for
    // the monitor's size, as the saver does.
    struct OnMonitors {
        std::vector<Frame> as_before, expected;
    };
    OnMonitors builtin_on_monitors(const std::string& name) const {
        const Frame photograph = builtin_photograph(name);
        OnMonitors frames;
        if (photograph.width() <= 0) return frames;
        for (size_t m = 0; m < monitors_.size(); ++m) {
            frames.as_before.push_back(compose_picture(photograph, width_of(monitors_[m]), height_of(monitors_[m])));
            Frame picture = photograph;
            conversions_->convert(ColourSpace{}, spaces_[m], picture.view());
            frames.expected.push_back(
                compose_picture(std::move(picture), width_of(monitors_[m]), height_of(monitors_[m])));
        }
        return frames;
    }

    SaverProcess start() const { return SaverProcess(L"/s", sibling_program(L"QuorvaneProfilePerMonitor.scr")); }

    // Runs the variant full screen: each monitor comes to show its frame, and no error.
    void expect_shown(const std::vector<Frame>& expected, const std::string& what) const {
        SaverProcess saver = start();
        ASSERT_NE(saver.wait_for_window(), nullptr);
        EXPECT_TRUE(monitors_show(expected, std::chrono::seconds(30), what));
        EXPECT_EQ(message_box_count(saver.id()), 0);
    }

    size_t adobe_ = kAdobeMonitor;  // the monitor in Adobe RGB
    std::vector<RECT> monitors_;
    std::wstring profile_file_;
    std::vector<ColourSpace> spaces_;
    std::shared_ptr<ColourConversions> conversions_ = std::make_shared<ColourConversions>();
};

TEST_F(EveryMonitorInColour, TheBuiltInPhotographIsConvertedOnlyOnTheMonitorInAdobeRgb) {
    store_settings(100);
    const auto [as_before, expected] = builtin_on_monitors("aa");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(count_differences(expected[0], as_before[0]), 0);
    expect_clearly_converted(expected[kAdobeMonitor], as_before[kAdobeMonitor]);

    expect_shown(expected, "photograph aa");
}

TEST_F(EveryMonitorInColour, AnUntaggedPictureForEveryMonitorIsConvertedOnlyOnTheMonitorInAdobeRgb) {
    PictureFolder folder(L"every-monitor-colour");
    const std::wstring path = folder.write(L"untagged.jpg", jpeg_bytes(quarters_picture(1200, 900)));
    // One picture for every monitor, prepared for the largest, each monitor's pixels
    // converted for its own profile.
    PreparedPicture prepared = prepared_for(path, screens());
    ShowTarget in_srgb = screens();
    in_srgb.screen_colours.clear();
    PreparedPicture unconverted = prepared_for(path, in_srgb);
    std::vector<Frame> expected, as_before;
    for (size_t m = 0; m < monitors_.size(); ++m) {
        const int w = width_of(monitors_[m]), h = height_of(monitors_[m]);
        expected.push_back(compose_prepared(prepared.pixels_for_screen(m), prepared.full, w, h));
        as_before.push_back(compose_prepared(unconverted.pixels.view(), unconverted.full, w, h));
    }
    EXPECT_EQ(count_differences(expected[0], as_before[0]), 0);
    EXPECT_EQ(count_differences(expected[2], as_before[2]), 0);
    expect_clearly_converted(expected[kAdobeMonitor], as_before[kAdobeMonitor]);

    store_own_photo_settings(100, 1, folder.path());
    expect_shown(expected, "untagged.jpg");
}

TEST_F(EveryMonitorInColour, WithAPictureOfItsOwnEachMonitorsIsConvertedForItsOwnProfile) {
    // Two wide pictures for the two wide monitors, in either order, a tall one for the
    // portrait monitor.
    PictureFolder folder(L"every-monitor-own-colour");
    const std::vector<std::wstring> paths{
        folder.write(L"wide.jpg", jpeg_bytes(quarters_picture(1200, 800))),
        folder.write(L"wider.jpg", jpeg_bytes(quarters_picture(1600, 900))),
        folder.write(L"tall.jpg", jpeg_bytes(quarters_picture(700, 1000)))};
    ShowTarget target = screens();
    target.each_monitor = true;
    // expected[m][p]: picture p prepared for monitor m alone, in its colours.
    std::vector<std::vector<Frame>> expected(monitors_.size());
    for (size_t m = 0; m < monitors_.size(); ++m) {
        const ShowTarget alone = on_screen(target, m);
        for (const std::wstring& path : paths) expected[m].push_back(compose_expected(path, alone));
    }
    ShowTarget in_srgb = on_screen(target, kAdobeMonitor);
    in_srgb.screen_colours.clear();
    expect_clearly_converted(expected[kAdobeMonitor][0], compose_expected(paths[0], in_srgb));

    store_own_photo_settings(100, 1, folder.path());
    write_setting_dword(L"eachmonitor", 1);
    SaverProcess saver = start();
    ASSERT_NE(saver.wait_for_window(), nullptr);
    std::vector<int> shown(monitors_.size(), -1);
    const bool every = wait_until([&] {
        for (size_t m = 0; m < monitors_.size(); ++m) {
            const Frame screen = capture_area(monitors_[m]);
            shown[m] = -1;
            for (size_t p = 0; p < paths.size() && shown[m] < 0; ++p)
                if (count_differences(screen, expected[m][p]) == 0) shown[m] = static_cast<int>(p);
            if (shown[m] < 0) return false;
        }
        return true;
    }, std::chrono::seconds(30), std::chrono::milliseconds(100));
    EXPECT_TRUE(every) << "monitors showing a picture as converted for them: " << (shown[0] >= 0) << " "
                       << (shown[1] >= 0) << " " << (shown[2] >= 0);
    EXPECT_EQ(shown[2], 2) << "the portrait monitor shows the tall picture";
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

TEST_F(EveryMonitorInColour, APictureShownOnceMoreOnAnotherMonitorIsConvertedForThatMonitor) {
    // One picture for three monitors, each asked for a picture of its own: the picture is
    // prepared for one wide monitor and shown once more on the others, in their colours.
    PictureFolder folder(L"every-monitor-once-more");
    const std::wstring path = folder.write(L"only.jpg", jpeg_bytes(quarters_picture(1200, 800)));
    ShowTarget target = screens();
    target.each_monitor = true;
    // expected[s][m]: prepared for monitor s, shown on monitor m.
    std::vector<std::vector<Frame>> expected;
    for (const size_t s : {size_t{0}, kAdobeMonitor}) {
        const PreparedPicture prepared = prepared_for(path, on_screen(target, s));
        std::vector<Frame> on_monitors;
        for (size_t m = 0; m < monitors_.size(); ++m) {
            Frame pixels = prepared.pixels;
            conversions_->convert(spaces_[s], spaces_[m], pixels.view());
            on_monitors.push_back(
                compose_prepared(pixels.view(), prepared.full, width_of(monitors_[m]), height_of(monitors_[m])));
        }
        expected.push_back(std::move(on_monitors));
    }

    store_own_photo_settings(100, 1, folder.path());
    write_setting_dword(L"eachmonitor", 1);
    SaverProcess saver = start();
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const bool prepared_for_primary = monitors_show(expected[0], std::chrono::seconds(30), "prepared for the primary");
    EXPECT_TRUE(prepared_for_primary || monitors_show(expected[1], std::chrono::seconds(0), "for the second"))
        << monitors_show(expected[0], std::chrono::seconds(0), "prepared for the primary").message() << " or "
        << monitors_show(expected[1], std::chrono::seconds(0), "for the second").message();
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

// The portrait monitor in Adobe RGB, seen by a variant of the saver only once the test
// plugs it in during the run.
class EveryMonitorInColourComing : public EveryMonitorInColour {
protected:
    EveryMonitorInColourComing() { adobe_ = 2; }
};

TEST_F(EveryMonitorInColourComing, AMonitorPluggedInDuringTheRunShowsTheNextPhotographInItsOwnColours) {
    // The next tick comes after the monitor: it brings the photograph the back buffer held
    // when the monitor came, given to the new monitor then.
    store_settings(10);
    const std::vector<Frame> aa = builtin_on_monitors("aa").as_before;
    const auto [ab_before, ab] = builtin_on_monitors("ab");
    ASSERT_FALSE(aa.empty() || ab.empty());
    expect_clearly_converted(ab[adobe_], ab_before[adobe_]);

    const win::ClosedFile plug(CreateEventW(nullptr, TRUE, FALSE, L"QuorvaneTestMonitorPluggedIn"));
    ASSERT_TRUE(plug);
    SaverProcess saver(L"/s", sibling_program(L"QuorvaneMonitorComesInColour.scr"));
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    // The two sRGB monitors it sees first show the first photograph as it decodes.
    const std::vector<RECT> all = monitors_;
    ASSERT_TRUE(wait_until([&] {
        for (size_t m = 0; m < 2; ++m)
            if (count_differences(capture_area(all[m]), aa[m]) != 0) return false;
        return true;
    }, std::chrono::seconds(8), std::chrono::milliseconds(50))) << "the first two monitors never showed aa";
    SetEvent(plug.get());
    SendMessageW(form, WM_DISPLAYCHANGE, 24, MAKELPARAM(width_of(monitors_[0]), height_of(monitors_[0])));
    // At the tick every monitor shows the next photograph, the new one in its own colours.
    EXPECT_TRUE(monitors_show(ab, std::chrono::seconds(30), "after the tick"));
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

}  // namespace
}  // namespace quorvane::e2e
