#pragma once
// Whether the system runs on battery or has its battery saver on now (the pictures then
// stand still). In a file of its own, so that a test's variant of the saver can link a
// double in its place.
namespace quorvane::win {

bool saving_power();

}  // namespace quorvane::win
