// Work files (.qvxwork): one editable form with everything the editor needs to go on editing it.
// The records are written by the classes' SaveWork and read by their LoadWork; these are the
// whole-file entry points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class KESTRO_BFRAME;
class KESTRO_BFRAME_EDIT;
class QVX_Graphics;

// The work form body of a form, appended to buf.
void Edit_SaveWorkForm(KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* buf);

// A new form read from a work form body, its own resource owner under `parent` on `surface`
// (not yet added to the parent's children). Null when the bytes do not read as a work form:
// whatever was built is deleted, and the caller keeps what it had.
KESTRO_BFRAME_EDIT* Edit_LoadWorkForm(const uint8_t* data, size_t size, KESTRO_BFRAME* parent,
                                      QVX_Graphics* surface);
// The same from a cursor, which then stands after the work form.
KESTRO_BFRAME_EDIT* Edit_LoadWorkForm(KESTRO_CURSOR& cur, KESTRO_BFRAME* parent,
                                      QVX_Graphics* surface);

// Whether the bytes read as a work form: one is read aside, without its messages, and dropped.
bool Edit_WorkFormReads(const uint8_t* data, size_t size);

// Files written the safe way (a temporary file beside the target, then renamed). False with a
// reason in *error when the file could not be written; the previous file is then untouched.
// A file written marks the form saved (Edit_MarkWorkSaved); a failed save leaves its mark.
bool Edit_SaveWorkFile(KESTRO_BFRAME_EDIT* form, const char* path, std::string* error = nullptr);

// Keeps the form's work record as it stands: the form was just opened or saved.
void Edit_MarkWorkSaved(KESTRO_BFRAME_EDIT* form);
// True when the work record the form would write now differs from the one kept, or none was
// kept. Which page is on show is no change. Nothing is shown while the record is written.
bool Edit_WorkChanged(KESTRO_BFRAME_EDIT* form);
