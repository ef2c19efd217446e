// The lists and texts a front end of the skin or layout editor shows in its own controls (a
// dialog's combos or a panel's combo boxes), named by the editor's own enums.
#pragma once

#include <string>

template <class List, class Field> class CEditListFront {
public:
    virtual ~CEditListFront() = default;

    virtual void ListClear(List list) = 0;
    virtual void ListAdd(List list, const std::string& text) = 0;
    virtual void ListRemove(List list, int index) = 0;
    virtual int ListCount(List list) = 0;
    // -1 when nothing is selected.
    virtual int ListSel(List list) = 0;
    virtual void ListSetSel(List list, int index) = 0;
    virtual std::string Text(Field field) = 0;
};
