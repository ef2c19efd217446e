// Messages, paths and trigger lookup inside the engine. The records themselves are public.
#pragma once

#include "kestro/message.h"

// Fills `path` with the frame IDs from the root down to the frame (the root's first, the frame's
// own last); the earlier IDs are freed.
void KESTRO_GetFramePath(KESTRO_FRAME* frame, KESTRO_FRAME_PATH_ID* path);
// Turns the absolute path `from` into the relative path from its frame to the frame of the
// absolute path `to`: steps up (-1) to the common ancestor, then down by ID.
void KESTRO_MakeRelativePath(KESTRO_FRAME_PATH_ID* from, KESTRO_FRAME_PATH_ID* to);
// Follows the path from `start`: -1 to the parent, any other ID to the live child with that ID
// when the current frame is a container (a frame that is not a container stays where it is).
// NULL as soon as a step finds nothing.
KESTRO_FRAME* KESTRO_ResolvePath(KESTRO_FRAME* start, const KESTRO_FRAME_PATH_ID* path);
// The sender of a message resolved from `context`; NULL for a message without info.
KESTRO_FRAME* KESTRO_MsgSender(const KESTRO_MSG* msg, KESTRO_FRAME* context);
// KESTRO_MSG::IsSame for a message whose sender in context is already resolved (sender): the
// same code, value and sender as other.
bool KESTRO_SameMessage(const KESTRO_MSG* msg, KESTRO_FRAME* sender, const KESTRO_MSG* other,
                        KESTRO_BFRAME* context);

// The trigger entries that container `c` would run; NULL when none applies.
// For a message from `sender` with `code`:
SUBFUN_ANIMATION* KESTRO_FindTrigger(KESTRO_BFRAME* c, uint32_t code, KESTRO_FRAME* sender);
// For a message whose sender is given by a path:
SUBFUN_ANIMATION* KESTRO_FindPathTrigger(KESTRO_BFRAME* c, uint32_t code,
                                         const KESTRO_FRAME_PATH_ID& path);
// For a transition started by name:
SUBFUN_ANIMATION* KESTRO_FindNamedTrigger(KESTRO_BFRAME* c, const char* name);
