// The editor's application object (index 1) made current for a scope, so that skins and layouts
// resolve against the editor's own; the previous index comes back at the end.
#pragma once

#include "core/library.h"

constexpr int EDIT_APP_INDEX = 1;

class EditAppScope : public KESTRO_CurrentAppGuard {
public:
    EditAppScope() : KESTRO_CurrentAppGuard(EDIT_APP_INDEX) {}
};
