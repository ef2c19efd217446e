// Skins and layout libraries in an application object, and the slots through which frames find
// them. An application index selects the object; through the shared library only application 0
// exists, and an index without an object makes every function here do nothing and return 0 or
// NULL.
//
// After an import, bind the slots by name and ask the frames to rebind (UpdateSkin,
// UpdateLayout) before the next tick: an import deletes every skin (layout set) the object held,
// and a slot that pointed at one finds nothing until it is bound again.
#pragma once

#include "kestro/export.h"

// A skin file (.qvxskinex); 0 after an import, non-zero when the file cannot be opened or does
// not hold a whole skin (cut short, or a count or length past its end), which changes nothing.
KESTRO_CAPI int KESTRO_ImportSkin(int app, const char* path);
// The same from a skin held in memory, read from its first byte. The buffer carries no length,
// so nothing can see where it ends: it must hold a whole skin file, the name, the count and every
// record that they and the records' own sizes describe. A count or size that no buffer could hold
// (negative, or more than INT_MAX bytes) is refused; one that runs past the end of a smaller
// buffer is read past it. 0 after an import, non-zero (and nothing changed) when refused.
// Where the length is known, use a bounded import, which refuses a skin cut short or a count or
// length past the end and changes nothing: KESTRO_ImportSkin over a file, or, in code built with
// the engine's objects, the application object's ImportSkinFromStream (or AddSkinFromStream)
// over a KESTRO_CURSOR given the buffer and its length.
KESTRO_CAPI int KESTRO_ImportSkin_FromMem(int app, const unsigned char* data);
// Binds skin slot 0-4 to the skin of that name (the last one when several bear it); no match
// leaves the slot as it was.
KESTRO_CAPI int KESTRO_SetSkinToSkinSlot(int app, const char* skinName, int slot);
// The graphics item of that name in the skin bound to the slot, or NULL.
KESTRO_CAPI void* KESTRO_GetGitemFromSinSlot(int app, int slot, const char* itemName);
// A layout library (.qvxlayout); 0 after an import, non-zero when the file cannot be opened or
// does not hold a whole library, which changes nothing.
KESTRO_CAPI int KESTRO_ImportLayout(int app, const char* path);
// Binds layout slot 0-4 to the layout set of that name, as skins are bound.
KESTRO_CAPI int KESTRO_SetLayoutToLayoutSlot(int app, const char* setName, int slot);
