// How the work area's test run reaches the test window, which lies above it: the front end
// installs a runner that opens the test window modally on the form and returns when it has
// closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

using EditTestWindowRunner = std::function<bool(const uint8_t* form, size_t size)>;
void Edit_SetTestWindowRunner(EditTestWindowRunner runner);
// Runs the test window on the form (the bytes stay the caller's). False when no runner is
// installed or the window could not open.
bool Edit_RunTestWindow(const uint8_t* form, size_t size);
