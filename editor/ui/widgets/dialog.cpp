/*
 * Number parsing and formatting over a dialog context's texts, and the modal run of a dialog. Int
 * and Float read Text by id and accept a number only when nothing but blanks follows it. SetInt
 * and SetFloat write through IntText and FloatText.
 */
#include "editor/ui/widgets/dialog.h"

#include <cstdio>
#include <cstdlib>

#include "editor/model/edit_host.h"

namespace {

bool OnlyBlanksFrom(const char* p) {
    while (*p == ' ' || *p == '\t') p++;
    return *p == '\0';
}

} // namespace

std::optional<int> CEditDialogCtx::Int(int id) {
    std::string text = Text(id);
    const char* start = text.c_str();
    char* end = nullptr;
    long value = std::strtol(start, &end, 10);
    // end == start means no digits were read, so "" and " " give empty; "12 " passes but "12a"
    // does not.
    if (end == start || !OnlyBlanksFrom(end)) return std::nullopt;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> CEditDialogCtx::Float(int id) {
    std::string text = Text(id);
    const char* start = text.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start || !OnlyBlanksFrom(end)) return std::nullopt;
    return value;
}

void CEditDialogCtx::SetInt(int id, int value) {
    SetText(id, IntText(value));
}

void CEditDialogCtx::SetFloat(int id, double value) {
    SetText(id, FloatText(value));
}

std::string CEditDialogCtx::IntText(int value) {
    return std::to_string(value);
}

std::string CEditDialogCtx::FloatText(double value) {
    char text[64];
    // "%f" always writes six decimals: 1.5 becomes "1.500000".
    std::snprintf(text, sizeof(text), "%f", value);
    return text;
}

int CEditDialog::DoModal() {
    return Edit_Host()->RunModal(*this);
}
