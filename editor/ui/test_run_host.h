// CTestRunHost: the window in which the work area's test command runs a form. The work area
// prepares everything a host of the engine needs (the form as runtime bytes, application object
// 2 current with the editor's skins and layouts, the eye point shifted) and then asks the
// installed test-run host to run the form modally; when Run returns, the work area undoes its
// preparations. The front end installs its test window; until then Run does nothing, and tests
// install their own to look at what the window would get.
#pragma once

#include <cstddef>
#include <cstdint>

class CTestRunHost {
public:
    virtual ~CTestRunHost() = default;
    // Runs the runtime form (size bytes, the caller's; valid only during the call) modally.
    virtual void Run(const uint8_t* form, size_t size) {
        (void)form;
        (void)size;
    }
};

// The host in use; never null (the default runs nothing).
CTestRunHost* Edit_GetTestRunHost();
// Installs a host (not owned); null restores the default.
void Edit_SetTestRunHost(CTestRunHost* host);
