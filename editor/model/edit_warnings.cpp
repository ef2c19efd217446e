/*
 * Gathers no-text-part warnings while any EditWarningHold lives and shows them as one comma-joined
 * message when the depth count drops to zero; with no hold each one is shown at once, and none
 * while the host keeps messages quiet.
 */
#include "editor/model/edit_warnings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/model/edit_host.h"
#include "platform/codepage.h"

namespace {

constexpr const char* kNoBoxText = "checkbox里无TTEXT, 可能会丢失文字信息";

int holdDepth = 0;
std::vector<std::string> heldNames; // UTF-8, each once

void Show(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    Edit_ShowMessage("%s: %s", kNoBoxText, list.c_str());
}

} // namespace

EditWarningHold::EditWarningHold() {
    holdDepth++;
}

EditWarningHold::~EditWarningHold() {
    if (--holdDepth > 0 || heldNames.empty()) return;
    // Taken first: the message box may run a command of its own.
    std::vector<std::string> names;
    names.swap(heldNames);
    Show(names);
}

void Edit_WarnNoBoxText(const char* frameName) {
    if (Edit_MessagesQuiet()) return;
    // The name arrives in the active code page and is converted through wide characters to UTF-8,
    // the form that is gathered and shown.
    std::string name = CP_ToMultiByte(CP_UTF8, CP_ToWide(CP_ACP, frameName ? frameName : ""));
    if (holdDepth == 0) {
        Show({name});
        return;
    }
    if (std::find(heldNames.begin(), heldNames.end(), name) == heldNames.end())
        heldNames.push_back(name);
}
