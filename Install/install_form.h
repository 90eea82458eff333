#pragma once
// The installer form: copies the saver into the Windows directory, makes it the
// system's screen saver and tells the user; "OK" opens the screen-saver settings.
#include <memory>
#include <string>

#include "platform/win_handles.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace quorvane {

class TForm2 : public ui::Form {
public:
    TForm2();
    static std::unique_ptr<TForm2> create();

    void FormCreate();
    void FormPaint(HDC dc);
    void Button1Click();

protected:
    void on_paint(HDC dc) override { FormPaint(dc); }

private:
    ui::Panel client_{"Client", {0, 0, 316, 89}};
    ui::Button Button1{"Button1", {122, 56, 75, 25}, 0, "OK", 11};
    win::Font font_;
};

}  // namespace quorvane
