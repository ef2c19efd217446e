// The editor's application object (index 1) made current for a scope, so that skins and layouts
// resolve against the editor's own; the previous index comes back at the end.
#pragma once

#include "core/library.h"

constexpr int EDIT_APP_INDEX = 1;

class EditAppScope {
public:
    EditAppScope() : previous_(KESTRO_GetCurrentAppIndex()) {
        KESTRO_SetCurrentApp(EDIT_APP_INDEX);
    }
    ~EditAppScope() { KESTRO_SetCurrentApp(previous_); }
    EditAppScope(const EditAppScope&) = delete;
    EditAppScope& operator=(const EditAppScope&) = delete;

private:
    int previous_;
};
