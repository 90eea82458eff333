// The installer as a user meets it: started from a path that contains "exe", it copies
// q.exe from the current directory into the Windows directory as Quorvane.scr, makes
// it the system's screen saver and says so; "OK" opens the screen-saver settings for
// it. Each test puts the Windows directory and the profile back as they were.
#include <gtest/gtest.h>

#include "harness.h"
#include "installer_support.h"
#include "settings_dialog_harness.h"
#include "platform/strings.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kInstalledText[] = L"Saver has been successfully installed";
constexpr char kOlderCopy[] = "an older Quorvane.scr";

class Installer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rundll32_.in_place()) << "the stand-in for rundll32.exe is not in place";
        set_screen_saving(false);
    }

    // The saver under the given name in a folder; returns the program's path.
    static std::wstring place_saver(const ScratchFolder& folder, const wchar_t* name) {
        fs::copy_file(saver_path(), folder / name, fs::copy_options::overwrite_existing);
        return (folder / name).wstring();
    }

    // Whether rundll32.exe was started within the time.
    bool settings_started(std::chrono::milliseconds within = 3s) const {
        return wait_until([&] { return fs::exists(record_); }, within);
    }
    std::optional<std::string> recorded_command() const { return read_file(record_); }
    // The file that was started as rundll32.exe.
    std::optional<std::string> started_program() const {
        fs::path program_record = record_;
        program_record += L".program";
        return read_file(program_record);
    }

    InstalledStateGuard state_;
    ScratchFolder folder_;
    const fs::path record_ = folder_ / L"command-line.txt";
    ScopedVariable record_variable_{kRecordVariable, record_.wstring()};
    SystemProgramStandIn rundll32_{L"rundll32.exe", rundll32_standin()};
};

// The window as described: caption, client size, centred, fixed border, and its "OK"
// button at 122, 56, 75 x 25. Returns the button.
HWND expect_install_window(HWND form) {
    EXPECT_EQ(window_text(form), L"Install");
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "a single border cannot be resized";
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, scaled(316));
    EXPECT_EQ(client.bottom, scaled(89));
    RECT outer;
    GetWindowRect(form, &outer);
    EXPECT_LE(std::abs((outer.left + outer.right) - screen_width()), 2);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - screen_height()), 2);

    HWND button = find_child(form, L"Button", L"OK");
    EXPECT_NE(button, nullptr) << "no \"OK\" button";
    if (!button) return nullptr;
    const RECT r = client_rect_of(button, form);
    EXPECT_EQ(r.left, scaled(122));
    EXPECT_EQ(r.top, scaled(56));
    EXPECT_EQ(r.right - r.left, scaled(75));
    EXPECT_EQ(r.bottom - r.top, scaled(25));
    EXPECT_TRUE(IsWindowVisible(button));
    return button;
}

// The client area is white with the success text at 60, 30 in the form's font and
// nothing else, the button aside; lengths and letters at the given dots per inch (the
// system's unless told).
void expect_success_text(HWND form, HWND button, int dpi = 0) {
    RECT client;
    GetClientRect(form, &client);
    const win::DeletedFont font = installer_font(dpi);
    const auto at_dpi = [dpi](int designed) { return dpi ? MulDiv(designed, dpi, 96) : scaled(designed); };
    const Frame expected = draw_text(client.right, client.bottom, at_dpi(60), at_dpi(30),
                                     kInstalledText, font.get());
    ASSERT_GT(count_differences_outside(expected, Frame(client.right, client.bottom,
                                                        rgb(255, 255, 255)),
                                        RECT{}),
              0)
        << "the font draws no text to compare with";
    const RECT button_area = client_rect_of(button, form);
    long long differences = -1;
    EXPECT_TRUE(wait_until([&] {
        differences = count_differences_outside(capture_client(form), expected, button_area);
        return differences == 0;
    })) << differences << " pixels differ from the success text drawn by GDI";
}

// "OK" as a person presses it.
enum class Press { Click, Enter };

void press(HWND button, Press how) {
    if (how == Press::Click) {
        RECT r;
        GetWindowRect(button, &r);
        click_at({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    } else {
        press_key(VK_RETURN);
    }
}

class InstallerOk : public Installer, public testing::WithParamInterface<Press> {};

TEST_P(InstallerOk, StartedAsQExeInstallsItselfAndOkOpensTheSettings) {
    write_file(installed_saver(), kOlderCopy);
    const std::wstring program = place_saver(folder_, L"q.exe");
    SaverProcess installer(L"", program, folder_.path());
    HWND form = installer.wait_for_window();
    ASSERT_NE(form, nullptr);

    // The installation is done before the window shows.
    EXPECT_EQ(read_file(installed_saver()), read_file(program)) << "the older copy is replaced";
    const std::wstring short_name = short_path(installed_saver());
    ASSERT_FALSE(short_name.empty());
    EXPECT_EQ(system_ini_saver(), short_name);
    EXPECT_TRUE(screen_saving_on());

    HWND button = expect_install_window(form);
    ASSERT_NE(button, nullptr);
    expect_success_text(form, button);
    EXPECT_FALSE(settings_started(0s)) << "the settings wait for \"OK\"";

    press(button, GetParam());
    EXPECT_TRUE(installer.wait_for_exit().has_value()) << "\"OK\" ends the program";
    ASSERT_TRUE(settings_started(15s)) << "rundll32.exe was not started";
    EXPECT_EQ(recorded_command(), "desk.cpl,InstallScreenSaver " + win::narrow(short_name));
}

INSTANTIATE_TEST_SUITE_P(Installer, InstallerOk, testing::Values(Press::Click, Press::Enter),
                         [](const testing::TestParamInfo<Press>& param) {
                             return param.param == Press::Click ? "Click" : "Enter";
                         });

TEST_F(Installer, OkStartsTheSystemsRundll32NeverOneBesideTheInstaller) {
    // A rundll32.exe planted beside q.exe (a Downloads folder) would run with the
    // installer's rights if the program were started by its bare name.
    const std::wstring program = place_saver(folder_, L"q.exe");
    fs::copy_file(rundll32_standin(), folder_ / L"rundll32.exe");
    SaverProcess installer(L"", program, folder_.path());
    HWND form = installer.wait_for_window();
    ASSERT_NE(form, nullptr);
    HWND button = expect_install_window(form);
    ASSERT_NE(button, nullptr);
    press(button, Press::Click);
    EXPECT_TRUE(installer.wait_for_exit().has_value());
    ASSERT_TRUE(settings_started(15s)) << "rundll32.exe was not started";
    const std::optional<std::string> started = started_program();
    ASSERT_TRUE(started.has_value());
    EXPECT_TRUE(fs::equivalent(win::widen(*started), system_directory() / L"rundll32.exe"))
        << "started " << *started;
    EXPECT_EQ(recorded_command(),
              "desk.cpl,InstallScreenSaver " + win::narrow(short_path(installed_saver())));
}

TEST_F(Installer, TheManifestAsksToRunAsInvokerWithoutVirtualisation) {
    // Without the request a 32-bit program's copy into the Windows directory would land in
    // a per-user store that the system never reads, and the window would claim success.
    win::FreedLibrary module(LoadLibraryExW(saver_path().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(module);
    HRSRC info = FindResourceW(module.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(info, nullptr) << "no manifest";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module.get(), info)));
    const std::string manifest(bytes, SizeofResource(module.get(), info));
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">"),
              std::string::npos);
}

TEST_F(Installer, UnderAnotherNameInstallsTheQExeOfTheCurrentDirectory) {
    // A different program named q.exe lies beside the running one: it is what is copied.
    const std::string other_program = "MZ: a program other than the running one";
    for (const wchar_t* name : {L"Setup.eXe", L"MyExEcutable.scr", L"flexes.SCR"}) {
        SCOPED_TRACE(testing::Message() << "started as " << win::narrow(name));
        write_file(installed_saver(), kOlderCopy);
        set_screen_saving(false);
        ScratchFolder folder;
        const std::wstring program = place_saver(folder, name);
        write_file(folder / L"q.exe", other_program);

        SaverProcess installer(L"", program, folder.path());
        HWND form = installer.wait_for_window();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(read_file(installed_saver()), other_program);
        EXPECT_EQ(system_ini_saver(), short_path(installed_saver()));
        EXPECT_TRUE(screen_saving_on());
        HWND button = expect_install_window(form);
        ASSERT_NE(button, nullptr);
        expect_success_text(form, button);
    }
}

TEST_F(Installer, WithoutQExeShowsWhyAndWritesNothing) {
    struct Case {
        const char* name;
        bool earlier_installation;
    };
    for (const Case& c : {Case{"no earlier installation", false},
                          Case{"an earlier installation", true}}) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        std::optional<std::wstring> entry;
        std::error_code ignored;
        if (c.earlier_installation) {
            write_file(installed_saver(), kOlderCopy);
            entry = short_path(installed_saver());
        } else {
            fs::remove(installed_saver(), ignored);
        }
        set_system_ini_saver(entry);
        set_screen_saving(false);
        const auto system_ini_before = read_file(windows_directory() / L"system.ini");
        const std::wstring program = place_saver(folder, L"Setup.exe");

        SaverProcess installer(L"", program, folder.path());
        HWND form = installer.wait_for_window();
        ASSERT_NE(form, nullptr);
        HWND button = expect_install_window(form);
        ASSERT_NE(button, nullptr);

        // Nothing was copied, registered or switched on.
        EXPECT_EQ(read_file(installed_saver()),
                  c.earlier_installation ? std::optional<std::string>(kOlderCopy) : std::nullopt);
        EXPECT_EQ(system_ini_saver(), entry);
        EXPECT_EQ(read_file(windows_directory() / L"system.ini"), system_ini_before);
        EXPECT_FALSE(screen_saving_on());

        // The window says so, and why, in the system's words for the missing file.
        const win::DeletedFont font = installer_font();
        const std::wstring reason = system_message_line(ERROR_FILE_NOT_FOUND);
        ASSERT_FALSE(reason.empty());
        EXPECT_TRUE(wait_until([&] {
            const Frame shown = capture_client(form);
            return shows_text(shown, L"Saver could not be installed.", font.get()) &&
                   shows_text(shown, reason, font.get());
        })) << "expected the failure and \"" << win::narrow(reason) << "\"";
        EXPECT_FALSE(shows_text(capture_client(form), kInstalledText, font.get()));

        press(button, Press::Click);
        EXPECT_TRUE(installer.wait_for_exit().has_value()) << "\"OK\" ends the program";
        EXPECT_FALSE(settings_started()) << "nothing was installed to set up";
    }
}

TEST_F(Installer, ASaverModeRunsTheSaverFromAPathThatHoldsExe) {
    // Installed by a right-click from a user's Downloads folder: "ALEXEI" holds "EXE".
    // Windows starts it there with a mode, and gets the saver; only without one does the
    // path make the installer.
    const fs::path downloads = folder_ / L"Alexei";
    fs::create_directories(downloads);
    const std::wstring program = (downloads / L"Quorvane.scr").wstring();
    fs::copy_file(saver_path(), program);
    for (const wchar_t* mode : {L"/s", L"/c", L"/S:1"}) {
        SCOPED_TRACE(testing::Message() << "started with " << win::narrow(mode));
        SaverProcess saver(mode, program, folder_.path());
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr) << saver.describe();
        EXPECT_EQ(window_text(form), L"Quorvane Settings") << "the saver's form, not the installer";
    }
    SaverProcess installer(L"", program, folder_.path());
    HWND form = installer.wait_for_window();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window_text(form), L"Install");
}

TEST_F(Installer, MovedToAMonitorOfAnotherScaleTheWindowFollowsIt) {
    // The system says the window now lies on a monitor of 144 dots per inch, then of 96
    // again, with the rectangle it suggests: the button's place and size, the text's place
    // and its letters all follow the scale.
    SaverProcess installer(L"", place_saver(folder_, L"q.exe"), folder_.path());
    const HWND form = installer.wait_for_window();
    ASSERT_NE(form, nullptr);
    const HWND button = find_child(form, L"Button", L"OK");
    ASSERT_NE(button, nullptr);
    for (const int dpi : {144, 96}) {
        SCOPED_TRACE(testing::Message() << dpi << " dots per inch");
        RECT suggested{0, 0, MulDiv(316, dpi, 96), MulDiv(89, dpi, 96)};
        AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)));
        RECT outer;
        GetWindowRect(form, &outer);
        OffsetRect(&suggested, outer.left - suggested.left, outer.top - suggested.top);
        send_dpi_changed(installer, form, dpi, suggested);
        RECT client;
        GetClientRect(form, &client);
        EXPECT_EQ(client.right, MulDiv(316, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(89, dpi, 96));
        const RECT r = client_rect_of(button, form);
        EXPECT_EQ(r.left, MulDiv(122, dpi, 96));
        EXPECT_EQ(r.top, MulDiv(56, dpi, 96));
        EXPECT_EQ(r.right - r.left, MulDiv(75, dpi, 96));
        EXPECT_EQ(r.bottom - r.top, MulDiv(25, dpi, 96));
        expect_success_text(form, button, dpi);
    }
}

TEST_F(Installer, ClosingTheWindowEndsWithoutTheSettings) {
    const std::wstring program = place_saver(folder_, L"q.exe");
    SaverProcess installer(L"", program, folder_.path());
    HWND form = installer.wait_for_window();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(expect_install_window(form), nullptr);

    // What the title-bar button sends (this display has no window manager to draw one).
    PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(installer.wait_for_exit().has_value()) << "closing ends the program";
    EXPECT_FALSE(settings_started());
    // What was installed stays installed.
    EXPECT_EQ(read_file(installed_saver()), read_file(program));
    EXPECT_EQ(system_ini_saver(), short_path(installed_saver()));
    EXPECT_TRUE(screen_saving_on());
}

}  // namespace
}  // namespace quorvane::e2e
