/*
 * Holds the main window's accelerator table and the framework's command list as statics built on
 * first call. Keys are looked up by command, and commands by key press; both scan the table in its
 * order, so a press maps to the first entry holding its key and modifiers.
 */
#include "editor/qt/accelerators.h"

#include <QKeyEvent>

const std::vector<EditAccelerator>& Edit_QtAccelerators() {
    // Undo, cut, copy and paste each appear twice, each with a second key, so a command may have
    // several accelerators.
    static const std::vector<EditAccelerator> table = {
        {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},         {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
        {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},        {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
        {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},        {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
        {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
        {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO}, {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
        {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},   {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE}, {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    };
    return table;
}

const std::vector<int>& Edit_QtFrameworkCommands() {
    static const std::vector<int> ids = {
        ID_FILE_NEW,   ID_FILE_OPEN,         ID_FILE_SAVE,          ID_FILE_PRINT_SETUP,
        ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_EDIT_COPY,
        ID_EDIT_CUT,   ID_EDIT_PASTE,        ID_EDIT_UNDO,          ID_APP_ABOUT,
        ID_NEXT_PANE,  ID_PREV_PANE,
    };
    return ids;
}

QList<QKeySequence> Edit_QtAcceleratorKeys(int command) {
    QList<QKeySequence> keys;
    for (const EditAccelerator& a : Edit_QtAccelerators())
        if (a.command == command) keys << QKeySequence(a.keys);
    return keys;
}

int Edit_QtAcceleratorCommand(const QKeyEvent& event) {
    // The keypad's modifier says where the key is, not what it means.
    QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
    // Keys and modifiers must match together, so Ctrl+Shift+Z matches no entry and the press
    // yields 0.
    for (const EditAccelerator& a : Edit_QtAccelerators())
        if (a.keys == pressed) return a.command;
    return 0;
}
