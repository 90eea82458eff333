// A program with a library loaded on first use (winmm) beside its ordinary imports.
#include <windows.h>
#include <mmsystem.h>

int main() {
    if (timeBeginPeriod(1) != TIMERR_NOERROR) return 1;
    timeEndPeriod(1);
    return 0;
}
