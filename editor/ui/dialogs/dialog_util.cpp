#include "editor/ui/dialogs/dialog_util.h"

#include "editor/ui/edit_services.h"

bool Edit_RefuseNumber() {
    Edit_GetServices()->Message("请输入一个整数。", false);
    return false;
}

int Dlg_FixedToPercent(int64_t multiplier) {
    const int64_t scaled = multiplier * 100;
    int64_t q = scaled / 65536;
    if (scaled % 65536 != 0 && scaled < 0) q--;
    return static_cast<int>(q);
}
