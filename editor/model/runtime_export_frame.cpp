// The runtime record of an editable frame: a child record of block 1 of its page's stream.
#include "core/form.h"
#include "base/membuf.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_clip_swap.h"
#include "editor/model/frame_record_edit.h"
#include "kestro/ttext.h"

void KESTRO_FRAME_EDIT::WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) {
    {
        // A text frame runs as the text frame it holds, which always clips to the rectangle its
        // text is laid out in: the record carries that clip, also while the frame's own is off
        // (the work file keeps the frame's own).
        EditClipSwap clip(this, TextChild());
        KESTRO_WriteFrameRecord(this, stream, form, 1);
    }
    // Without a control there is no kind block: an empty one keeps the stream readable.
    if (frameType == EDIT_KIND_FRAME && !mirror && !control) {
        KESTRO_AppendI32(controlKind, stream);
        KESTRO_AppendI32(0, stream);
    }
    if (layoutFlag || (embedded && embeddedBytes)) return;
    if (control)
        Edit_WriteFrameItems(control, stream, form);
    else
        KESTRO_AppendI32(0, stream);
}
