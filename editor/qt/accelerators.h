// The framework's commands of the main window and its standard accelerator table. The
// accelerators belong to the main window: a key of the table runs its command and never reaches
// the canvas as a key.
#pragma once

#include <QKeySequence>
#include <vector>

class QKeyEvent;

// The framework's command ids.
enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

struct EditAccelerator {
    QKeyCombination keys;
    int command;
};

// The standard table, in its order.
const std::vector<EditAccelerator>& Edit_QtAccelerators();
// The command ids of the framework, accelerated or not, in id order.
const std::vector<int>& Edit_QtFrameworkCommands();
// The keys of a command in the table; empty for a command without an accelerator.
QList<QKeySequence> Edit_QtAcceleratorKeys(int command);
// The command a key press runs; 0 when the press is no accelerator.
int Edit_QtAcceleratorCommand(const QKeyEvent& event);
