// Warnings that a command may raise for many frames, such as a box without its text part while
// a form is written: inside a hold they are gathered and shown in one message when the command's
// outermost hold ends, each frame named once; outside a hold each is shown at once.
#pragma once

class EditWarningHold {
public:
    EditWarningHold();
    ~EditWarningHold();
    EditWarningHold(const EditWarningHold&) = delete;
    EditWarningHold& operator=(const EditWarningHold&) = delete;
};

// "checkbox里无TTEXT, 可能会丢失文字信息" for the frame (its name in the active code page).
void Edit_WarnNoBoxText(const char* frameName);
