// Tells, as its exit code, whether the system believes a screen saver runs. A program of
// its own: a process may keep the answer it got first, and the driver asks more than once.
#include <windows.h>

int main() {
    BOOL running = FALSE;
    if (!SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0)) return 2;
    return running ? 1 : 0;
}
