// The text attributes of an editable frame's control, as the editor's frame dialog and property
// panel show and set them: the control kind picks the text frame (kind 2 the control's only
// child when it is a text frame, else its "ttext" frame among a layout's parts; 4, 5 and 6 the
// control's own text frame) or, for kind 9, the
// mask value of the edit-time mask placeholder.
#pragma once

#include <cstdint>
#include <string>

class KESTRO_FRAME;
class KESTRO_TTEXT;

struct FRAME_TEXTINFO {
    std::string text; // active code page
    int32_t size = 0;
    int32_t red = 0, green = 0, blue = 0, alpha = 0;
    int32_t alignH = 0, alignV = 0;
    int32_t maskValue = 0; // control kind 9 only
};

// The text frame that carries the control's text, NULL when the kind has none.
KESTRO_TTEXT* Edit_ControlText(KESTRO_FRAME* control, int controlKind);
// Fills the record from the control; 0 when the control carries no text (nor a mask value).
int Edit_GetFrameTextInfo(KESTRO_FRAME* control, int controlKind, FRAME_TEXTINFO* info);
// Applies the record to the control: the text when not empty, size, colour and alignment; for
// kind 9 the mask value only. Nothing without a text frame.
void Edit_SetFrameTextInfo(KESTRO_FRAME* control, int controlKind, const FRAME_TEXTINFO* info);
