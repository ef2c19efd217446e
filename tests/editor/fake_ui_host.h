// A fake of the editor's window system for the view-logic tests: it records what the view asks
// of it and answers from fields the test sets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/ui/widgets/window_host.h"
#include "kestro/types.h"

class FakeUiHost : public CWindowHost {
public:
    std::vector<VX_RECT_INT> presented; // (x, y, x + w, y + h) of every present
    std::map<int, int> timers;          // id -> period of the running timers
    int cursorX = 0, cursorY = 0;
    bool modal = false;
    bool active = true;
    bool hasClipboard = false;
    std::u16string clipboard;
    int clipboardReads = 0;

    void PresentCanvas(int x, int y, int w, int h) override {
        presented.push_back(VX_RECT_INT(x, y, x + w, y + h));
    }
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }
    void GetCursorInView(int* x, int* y) override {
        *x = cursorX;
        *y = cursorY;
    }
    bool IsModalOpen() override { return modal; }
    bool IsMainWindowActive() override { return active; }
    bool ReadClipboardText(std::u16string* text) override {
        clipboardReads++;
        if (!hasClipboard) return false;
        *text = clipboard;
        return true;
    }
};
