/*
 * Keeps the installed test-run host and falls back to a static default host whose Run does
 * nothing.
 */
#include "editor/ui/test_run_host.h"

namespace {

CTestRunHost idleHost;
CTestRunHost* installed = nullptr;

} // namespace

CTestRunHost* Edit_GetTestRunHost() {
    return installed ? installed : &idleHost;
}

void Edit_SetTestRunHost(CTestRunHost* host) {
    installed = host;
}
