// Graphic records of every kind.
#pragma once

struct KESTRO_CURSOR;
class QVX_Graphics_Item;

// Reads one graphic record: the kind, then that kind's body. Returns the new item, or NULL for
// an unknown kind (only the kind is consumed) and for a malformed or truncated record (the
// cursor is then exhausted, so the caller's next read fails too).
QVX_Graphics_Item* KESTRO_ReadGItem(KESTRO_CURSOR& cur);
