// Qt keys to the virtual-key numbers that the engine's controls and the editor's tools read.
#pragma once

#include <QKeyEvent>

#include "editor/ui/widgets/root_wrapper.h"

// The virtual-key number of a Qt key; 0 for keys the editor has no number for. Letters and
// digits are their upper-case ASCII codes.
int Edit_QtVirtualKey(int qtKey);

// The filter message a key press carries as a character: a one-character text without Ctrl.
// False when the press is no character (the key press itself still goes to the view).
bool Edit_QtCharMessage(const QKeyEvent& event, EDIT_INPUT_MSG* msg);
