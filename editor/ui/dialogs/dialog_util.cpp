#include "editor/ui/dialogs/dialog_util.h"

#include "editor/ui/edit_services.h"

bool Edit_RefuseNumber() {
    Edit_GetServices()->Message("请输入一个整数。", false);
    return false;
}
