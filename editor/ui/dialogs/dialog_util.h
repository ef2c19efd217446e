// Small helpers shared by the dialogs of this folder.
#pragma once

// OK with a number field that does not parse: the message the data exchange shows, and false,
// so the dialog stays open.
bool Edit_RefuseNumber();
