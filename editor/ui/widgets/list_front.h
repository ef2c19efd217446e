// The lists and texts a front end of the skin or layout editor shows in its own controls (a
// dialog's combos or a panel's combo boxes), named by the editor's own enums.
#pragma once

#include <initializer_list>
#include <optional>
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

// Fills each of the lists with `count` names (name(i) gives the i-th) and chooses in it the first
// named `keep`, else the first. Names are compared byte for byte.
template <class List, class Field, class NameAt>
void Edit_FillNames(CEditListFront<List, Field>* front, std::initializer_list<List> lists,
                    int count, NameAt name, const std::optional<std::string>& keep) {
    int chosen = count > 0 ? 0 : -1;
    for (int i = count - 1; keep && i >= 0; i--)
        if (*keep == name(i)) chosen = i;
    for (List list : lists) {
        front->ListClear(list);
        for (int i = 0; i < count; i++) front->ListAdd(list, name(i));
        if (chosen >= 0) front->ListSetSel(list, chosen);
    }
}
