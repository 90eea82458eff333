// Tells, as its exit code, whether a library lying beside it loads by name: 1 when it
// does, 0 when it does not. With the argument "restricted" it first makes the system
// directory the only search place, as the saver does at its start.
#include <windows.h>

#include <cwchar>

#include "platform/system.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    if (argc > 2 && std::wcscmp(argv[2], L"restricted") == 0)
        quorvane::win::restrict_library_search_to_system();
    return LoadLibraryW(argv[1]) ? 1 : 0;
}
