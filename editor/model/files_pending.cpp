// Placeholders for the runtime writer and the work-file reader and writer of the editable
// classes, so that the model links before they are written: each writes and reads nothing.
// The file goes when the real ones come.
#include "editor/model/bframe_edit.h"

void KESTRO_FRAME_EDIT::WriteRuntime(KESTRO_MEMBUF*, KESTRO_BFRAME_EDIT*) {}

bool KESTRO_FRAME_EDIT::LoadWork(KESTRO_CURSOR&, KESTRO_BFRAME_EDIT*) {
    return false;
}

void KESTRO_FRAME_EDIT::SaveWork(KESTRO_MEMBUF*, KESTRO_BFRAME_EDIT*) {}

void KESTRO_BFRAME_EDIT::WriteRuntime(KESTRO_MEMBUF*, KESTRO_BFRAME_EDIT*) {}

bool KESTRO_BFRAME_EDIT::LoadWork(KESTRO_CURSOR&, KESTRO_BFRAME_EDIT*) {
    return false;
}

void KESTRO_BFRAME_EDIT::SaveWork(KESTRO_MEMBUF*, KESTRO_BFRAME_EDIT*) {}
