/*
 * Implements message records and frame paths: a message carries a code and an info record whose
 * GetSender resolves the sending frame from a context frame, either by a child ID looked up in a
 * container or by a relative path of IDs. KESTRO_GetFramePath, KESTRO_MakeRelativePath and
 * KESTRO_ResolvePath build and follow those paths, and CopyForReceiver uses the first two so that
 * a forwarded message names its sender relative to the receiving container. Queue deduplication
 * compares code, value and resolved sender. The trigger lookups scan a container's tables for the
 * entry that a code with a sender, a path or a name selects.
 */
#include "core/message.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "core/library.h"
#include "kestro/bframe.h"

int KESTRO_FRAME_PATH_ID::IsEqual(const int* other, int otherCount) const {
    if (count != otherCount) return 0;
    for (int i = 0; i < count; i++)
        if (ids[i] != other[i]) return 0;
    return 1;
}

// The new array is filled before the old one is freed, so a path can be assigned from its own ids;
// a count of zero or less leaves ids NULL and count 0.
void KESTRO_FRAME_PATH_ID::Assign(const int* from, int n) {
    int* fresh = n > 0 ? new int[n] : nullptr;
    if (n > 0) std::memcpy(fresh, from, sizeof(int) * n);
    delete[] ids;
    ids = fresh;
    count = n > 0 ? n : 0;
}

KESTRO_FRAME* KESTRO_MSGINFO::GetSender(KESTRO_FRAME*) {
    return nullptr;
}

KESTRO_MSGINFO::~KESTRO_MSGINFO() {
    delete[] text;
}

// KESTRO_SENDER_SELF names the context itself; any other value is a child ID, found only when the
// context is a container.
KESTRO_FRAME* KESTRO_MSGINFO_FRAME::GetSender(KESTRO_FRAME* context) {
    if (!context) return nullptr;
    if (sender == KESTRO_SENDER_SELF) return context;
    auto* container = dynamic_cast<KESTRO_BFRAME*>(context);
    return container ? container->GetChildByID(sender) : nullptr;
}

KESTRO_FRAME* KESTRO_MSGINFO_PATH_ID::GetSender(KESTRO_FRAME* context) {
    return KESTRO_ResolvePath(context, path);
}

KESTRO_MSGINFO_PATH_ID::~KESTRO_MSGINFO_PATH_ID() {
    delete path;
}

namespace {

// The type test is exact, so an info of any other class, derived ones included, is never compared
// by frame ID.
const KESTRO_MSGINFO_FRAME* ByFrameId(const KESTRO_MSG* msg) {
    if (!msg->info || typeid(*msg->info) != typeid(KESTRO_MSGINFO_FRAME)) return nullptr;
    return static_cast<const KESTRO_MSGINFO_FRAME*>(msg->info);
}

} // namespace

// Resolving a sender searches the container's children; when many frames post at once (a form's
// INIT animations ending together) the queue is long, so senders named by frame ID are compared by
// their IDs where that decides: equal IDs name the same frame, and a found sender is the child
// with its own ID, which no other ID names.
bool KESTRO_SameMessage(const KESTRO_MSG* msg, KESTRO_FRAME* sender, const KESTRO_MSG* other,
                        KESTRO_BFRAME* context) {
    if (!other || other->code != msg->code) return false;
    const int value = msg->info ? msg->info->value : 0;
    if ((other->info ? other->info->value : 0) != value) return false;
    const KESTRO_MSGINFO_FRAME* a = ByFrameId(msg);
    const KESTRO_MSGINFO_FRAME* b = ByFrameId(other);
    if (a && b) {
        if (a->sender == b->sender) return true;
        // Different IDs with a resolved sender cannot name it; with an unresolved sender, other
        // may also resolve to NULL, so that case goes on to full resolution.
        if (sender) return false;
    }
    return KESTRO_MsgSender(other, context) == sender;
}

int KESTRO_MSG::IsSame(KESTRO_MSG* other, KESTRO_BFRAME* context) {
    return KESTRO_SameMessage(this, KESTRO_MsgSender(this, context), other, context) ? 1 : 0;
}

// The new info is complete before the old one is deleted, so message may be this message itself.
// The sender is stored as a path from the receiver, using the forwarder when sender is NULL.
void KESTRO_MSG::CopyForReceiver(KESTRO_MSG* message, KESTRO_FRAME* forwarder,
                                 KESTRO_BFRAME* receiver, KESTRO_FRAME* sender) {
    auto* copy = new KESTRO_MSGINFO_PATH_ID;
    copy->path = new KESTRO_FRAME_PATH_ID;
    code = message ? message->code : 0;
    if (message && message->info) {
        copy->value = message->info->value;
        KESTRO_DupString(&copy->text, message->info->text);
    }
    KESTRO_FRAME* target = sender ? sender : forwarder;
    if (receiver && target) {
        KESTRO_FRAME_PATH_ID to;
        // Both paths are absolute and root-first; only the receiver's path is made relative, in
        // place.
        KESTRO_GetFramePath(receiver, copy->path);
        KESTRO_GetFramePath(target, &to);
        KESTRO_MakeRelativePath(copy->path, &to);
    }
    delete info;
    info = copy;
}

SUBFUN_ANIMATION::~SUBFUN_ANIMATION() = default;

SUBFUN_ANIMATION_OT::~SUBFUN_ANIMATION_OT() {
    delete path;
    delete[] name;
}

KESTRO_INFO_SOURCE::~KESTRO_INFO_SOURCE() = default;

void KESTRO_GetFramePath(KESTRO_FRAME* frame, KESTRO_FRAME_PATH_ID* path) {
    if (!path) return;
    std::vector<int> ids;
    // Walking up gives the frame's ID first and the root's last, hence the reversal below.
    for (KESTRO_FRAME* f = frame; f; f = f->parent) ids.push_back(static_cast<int>(f->frameId));
    std::vector<int> rootFirst(ids.rbegin(), ids.rend());
    path->Assign(rootFirst.data(), static_cast<int>(rootFirst.size()));
}

void KESTRO_MakeRelativePath(KESTRO_FRAME_PATH_ID* from, KESTRO_FRAME_PATH_ID* to) {
    if (!from || !to) return;
    // The last index both paths share from the start; the roots match.
    int shared = (from->count > 0 && to->count > 0) ? 0 : -1;
    while (shared + 1 < from->count && shared + 1 < to->count &&
           from->ids[shared + 1] == to->ids[shared + 1])
        shared++;
    // Example: from [1,4,7] and to [1,4,9,2] share up to index 1, so one step up (-1) is followed
    // by 9 and 2, giving [-1,9,2].
    std::vector<int> rel(static_cast<size_t>(from->count - 1 - shared), -1);
    for (int i = shared + 1; i < to->count; i++) rel.push_back(to->ids[i]);
    from->Assign(rel.data(), static_cast<int>(rel.size()));
}

KESTRO_FRAME* KESTRO_ResolvePath(KESTRO_FRAME* start, const KESTRO_FRAME_PATH_ID* path) {
    if (!start || !path) return nullptr;
    KESTRO_FRAME* cur = start;
    // The loop stops as soon as a step gives NULL, which is then returned.
    for (int i = 0; i < path->count && cur; i++) {
        if (path->ids[i] == -1) {
            cur = cur->parent;
        } else if (auto* container = dynamic_cast<KESTRO_BFRAME*>(cur)) {
            cur = container->GetChildByID(static_cast<uint32_t>(path->ids[i]));
        }
    }
    return cur;
}

KESTRO_FRAME* KESTRO_MsgSender(const KESTRO_MSG* msg, KESTRO_FRAME* context) {
    return msg && msg->info ? msg->info->GetSender(context) : nullptr;
}

// For any sender other than the container, only the sender's own trigger table is searched by key.
SUBFUN_ANIMATION* KESTRO_FindTrigger(KESTRO_BFRAME* c, uint32_t code, KESTRO_FRAME* sender) {
    if (!c || !sender) return nullptr;
    if (sender != c) {
        for (int i = 0; i < sender->triggerCount; i++)
            if (sender->triggers[i].key == code) return &sender->triggers[i];
        return nullptr;
    }
    // The loader runs a form's INIT stream through the container's frame-level table.
    if (code == 0) return c->triggerCount > 0 && c->triggers ? &c->triggers[0] : nullptr;
    // For the container as its own sender, only self-kind entries of its container-level table can
    // match.
    for (int i = 0; i < c->containerTriggerCount; i++) {
        SUBFUN_ANIMATION_OT& e = c->containerTriggers[i];
        if (e.kind == KESTRO_TRIGGER_SELF && e.key == code) return &e;
    }
    return nullptr;
}

SUBFUN_ANIMATION* KESTRO_FindPathTrigger(KESTRO_BFRAME* c, uint32_t code,
                                         const KESTRO_FRAME_PATH_ID& path) {
    if (!c) return nullptr;
    for (int i = 0; i < c->containerTriggerCount; i++) {
        SUBFUN_ANIMATION_OT& e = c->containerTriggers[i];
        if (e.kind == KESTRO_TRIGGER_PATH && e.key == code && e.path &&
            e.path->IsEqual(path.ids, path.count))
            return &e;
    }
    return nullptr;
}

SUBFUN_ANIMATION* KESTRO_FindNamedTrigger(KESTRO_BFRAME* c, const char* name) {
    if (!c || !name) return nullptr;
    // Entry names are 32-byte fields and need not be terminated.
    const size_t len = std::strlen(name);
    for (int i = 0; i < c->containerTriggerCount; i++) {
        SUBFUN_ANIMATION_OT& e = c->containerTriggers[i];
        if (e.kind != KESTRO_TRIGGER_BY_NAME || !e.name) continue;
        // strnlen stops at the field's 32 bytes, so a full, unterminated 32-byte name still
        // matches a 32-character name.
        if (strnlen(e.name, 32) == len && std::memcmp(e.name, name, len) == 0) return &e;
    }
    return nullptr;
}
