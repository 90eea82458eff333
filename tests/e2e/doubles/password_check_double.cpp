// Stands in for the system's screen-saver password check ("PASSWORD.CPL"): answers what
// the test asked for and records the call, the parent window and whether the cursor could
// be seen during it.
#include "double_record.h"

using namespace quorvane::doubles;

extern "C" BOOL WINAPI VerifyScreenSavePwd(HWND parent) {
    // The calling thread's cursor display count, left as it was.
    const int cursor_count = ShowCursor(FALSE) + 1;
    ShowCursor(TRUE);
    write_dword(kPasswordCheckKey, L"cursor", static_cast<DWORD>(cursor_count));
    write_qword(kPasswordCheckKey, L"parent", handle_value(parent));
    write_dword(kPasswordCheckKey, L"calls", read_dword(kPasswordCheckKey, L"calls") + 1);
    return read_dword(kPasswordCheckKey, L"answer") != 0;
}
