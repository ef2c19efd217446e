/*
 * Keeps one process-wide runner in a function-local static: setting replaces it, and running with
 * none installed returns false.
 */
#include "editor/ui/menu/test_window_runner.h"

#include <utility>

namespace {

EditTestWindowRunner& Runner() {
    static EditTestWindowRunner runner;
    return runner;
}

} // namespace

void Edit_SetTestWindowRunner(EditTestWindowRunner runner) {
    Runner() = std::move(runner);
}

bool Edit_RunTestWindow(const uint8_t* form, size_t size) {
    EditTestWindowRunner& run = Runner();
    return run ? run(form, size) : false;
}
