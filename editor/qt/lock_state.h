// Where the status bar's caps, num and scroll lock panes read the keyboard's lock states.
#pragma once

#include <memory>

struct EditLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

class CEditLockSource {
public:
    virtual ~CEditLockSource() = default;
    // The lock states now; false when the platform reports none.
    virtual bool Read(EditLockState* state) = 0;
};

// The platform's source: the XKB indicators of the X display when Qt runs on X11, none
// elsewhere (offscreen, Wayland), where the panes stay empty.
std::unique_ptr<CEditLockSource> Edit_QtPlatformLockSource();
