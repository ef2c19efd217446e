// Small text helpers the editor's view logic shares.
#pragma once

#include <string>

std::u16string Edit_AnsiToWide(const char* text);
