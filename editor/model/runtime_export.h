// Runtime forms out of the editor's model: the bytes that the engine's form loader reads (.kz
// files, the test run's buffer, the layouts of a layout library).
#pragma once

#include <cstdint>
#include <string>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class KESTRO_BFRAME_EDIT;
class QVX_Graphics;

// The frame-ID floor that every exported form carries: IDs of frames made at run time start
// there, clear of the editor's IDs (from 1000).
constexpr int32_t EDIT_RUNTIME_ID_FLOOR = 5000;

// The whole runtime form of a form, appended to buf (normally empty): the 12-byte header, the
// graphics block and the body with its pages.
void Edit_WriteRuntimeForm(KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* buf);
// The runtime form written to a file the safe way (a temporary file beside it, then renamed).
// False with a reason in *error when it could not be written; the previous file is then untouched.
bool Edit_ExportRuntimeFile(KESTRO_BFRAME_EDIT* form, const char* path,
                            std::string* error = nullptr);

// The bytes of a stored work form converted into a runtime form through a temporary form on the
// given surface (the editor's). False (buf unchanged) when the work form does not read.
bool Edit_ConvertWorkToRuntime(KESTRO_CURSOR& work, KESTRO_MEMBUF* buf,
                               QVX_Graphics* surface = nullptr);

// A runtime form around a form body that carries no graphics of its own (embedded content, a
// .qvx file): the header {0, 5000, 0}, then the body.
void Edit_WriteBodyAsRuntimeForm(const uint8_t* body, uint32_t size, KESTRO_MEMBUF* buf);

// The root form of a form: the outermost form whose pages hold it (itself for a root form).
// Frame items of child forms refer to the root form's graphics list.
KESTRO_BFRAME_EDIT* Edit_RootFormOf(KESTRO_BFRAME_EDIT* form);
