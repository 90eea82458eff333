#pragma once
// The host component: turns the form that owns it into a Windows screen saver. From the
// command line's mode letter it makes the form a full-screen saver, a configuration
// box, a preview inside another window or the system's password changer; when it is
// destroyed it hands back what it took from the system.
#include <windows.h>

#include <string>

#include "ui/component.h"

namespace quorvane::ui {
class Form;
class Panel;
}  // namespace quorvane::ui

namespace quorvane {

enum class TConfigBoxStyle { cbsMessageDlg, cbsPanel };

class TScreenSaver : public ui::Component {
public:
    TScreenSaver(std::string name, ui::Form& owner);
    ~TScreenSaver() override;

    void loaded() override;
    bool VerifyPassword();

    // Properties: plain values, read when an operation needs them.
    bool AutoEnable = true;
    bool AutoMaximize = true;
    bool AutoBorderLess = true;
    bool AutoOnTop = true;
    bool AutoMouseHide = true;
    bool PreviewWindow = true;
    bool MainScreenSaver = true;
    bool ConfigurationBox = true;
    TConfigBoxStyle ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
    ui::Panel* ConfigurationBoxPanel = nullptr;
    std::string ConfigurationBoxMessage = "This screen saver has no settings.";
    bool SystemKeysDisabled = true;
    bool PasswordSetting = true;

private:
    std::string ModeLetter() const;
    void DispatchMode();
    void RunSaver();
    void RunConfiguration();
    void RunPreview();
    void RunPasswordChange();
    void HookOwnerWindow();
    void UnhookOwnerWindow();

    ui::Form& OwnerForm;
};

}  // namespace quorvane
