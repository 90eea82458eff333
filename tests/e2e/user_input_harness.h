#pragma once
// The mouse as a user works it, through the system's input queue (SendInput), what the
// user sees of the cursor, and the pace of input a program can follow.
#include <windows.h>

namespace quorvane::e2e {

// Moves the mouse to a point of the primary screen, as one movement.
void move_mouse_to(int x, int y);
// Moves the mouse to a point of the virtual screen (any monitor), as one movement.
void move_mouse_on_desktop_to(int x, int y);
POINT cursor_position();
// A left click where the mouse is (keys: press_key in harness.h).
void click_where_the_mouse_is();
// Whether the cursor shows for the window in front.
bool cursor_showing();

// Waits until the window is in front, where the keyboard's input goes.
bool wait_until_in_front(HWND window);
// Gives a program time to take the input sent so far before more comes: the system
// merges mouse movements that wait in a queue, so a movement sent too soon after another
// may be the only one the program sees.
void let_input_settle();

}  // namespace quorvane::e2e
