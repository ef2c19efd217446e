#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/message.h"
#include "kestro/bframe.h"
#include "render/graphics.h"

namespace {

std::string g_log;

// Logs the messages it handles as "name:code<-sender".
struct LogContainer : KESTRO_BFRAME {
    void UserAction(KESTRO_MSGINFO* info, int, int, uint32_t code) override {
        KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
        g_log += std::string(idName) + ":" + std::to_string(code) + "<-" +
                 (sender ? sender->idName : "none") + " ";
    }
};

KESTRO_MSG* Msg(int code, KESTRO_MSGINFO* info, int value = 0, const char* text = nullptr) {
    auto* m = new KESTRO_MSG;
    m->code = code;
    m->info = info;
    if (info) {
        info->value = value;
        if (text) {
            info->text = new char[std::strlen(text) + 1];
            std::strcpy(info->text, text);
        }
    }
    return m;
}

KESTRO_MSGINFO* From(uint32_t id) {
    return new KESTRO_MSGINFO_FRAME(id);
}

KESTRO_MSGINFO* ByPath(std::vector<int> ids) {
    auto* info = new KESTRO_MSGINFO_PATH_ID;
    info->path = new KESTRO_FRAME_PATH_ID;
    info->path->Assign(ids.data(), static_cast<int>(ids.size()));
    return info;
}

std::vector<int> Ids(const KESTRO_FRAME_PATH_ID& p) {
    return std::vector<int>(p.ids, p.ids + p.count);
}

// "code<-sender" for each queued message, the sender resolved in the container.
std::string Queued(KESTRO_BFRAME* c) {
    std::string s;
    for (KESTRO_MSG* m : c->queue) {
        KESTRO_FRAME* sender = KESTRO_MsgSender(m, c);
        s += std::to_string(m->code) + "<-" + (sender ? sender->idName : "none") + " ";
    }
    return s;
}

// root (ID 0)
//   a: container (ID 0 in root)
//     x: frame, y: container
//   b: container
//   p: plain frame
struct Tree {
    QVX_Graphics surface;
    LogContainer root;
    LogContainer *a, *b, *y;
    KESTRO_FRAME *x, *p;

    Tree() {
        surface.CreateSurface(nullptr, 100, 100, 4, 400);
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetIdname("root");
        a = AddBox(&root, "a");
        x = a->AddFrame(0, "x", 0, 0, 10, 10, 100);
        y = AddBox(a, "y");
        b = AddBox(&root, "b");
        p = root.AddFrame(0, "p", 0, 0, 10, 10, 100);
    }
    static LogContainer* AddBox(KESTRO_BFRAME* parent, const char* name) {
        auto* c = new LogContainer;
        parent->AddCustomFrame(0, name, 0, 0, 10, 10, 100, c, -1);
        return c;
    }
    void Tick() { root.Update(); }
};

} // namespace

TEST(MessagePaths, AbsoluteRelativeAndResolved) {
    Tree t;
    KESTRO_FRAME_PATH_ID path;
    KESTRO_GetFramePath(t.y, &path);
    EXPECT_EQ(Ids(path), (std::vector<int>{0, static_cast<int>(t.a->frameId),
                                           static_cast<int>(t.y->frameId)}));

    struct Case {
        std::vector<int> from, to, want;
    } cases[] = {
        {{0, 3, 9}, {0, 4}, {-1, -1, 4}}, // up to the common ancestor, then down
        {{0, 3}, {0, 3}, {}},             // itself
        {{0, 3}, {0}, {-1}},              // its parent
        {{0, 3}, {0, 3, 7}, {7}},         // its child
        {{0, 3}, {0, 5}, {-1, 5}},        // a sibling
        {{0}, {0}, {}},
    };
    for (const Case& c : cases) {
        KESTRO_FRAME_PATH_ID from, to;
        from.Assign(c.from.data(), static_cast<int>(c.from.size()));
        to.Assign(c.to.data(), static_cast<int>(c.to.size()));
        KESTRO_MakeRelativePath(&from, &to);
        EXPECT_EQ(Ids(from), c.want) << c.from.size() << "->" << c.to.size();
    }

    const int xId = static_cast<int>(t.x->frameId), aId = static_cast<int>(t.a->frameId);
    struct Walk {
        KESTRO_FRAME* start;
        std::vector<int> ids;
        KESTRO_FRAME* want;
    } walks[] = {
        {&t.root, {aId, xId}, t.x},
        {t.y, {-1, -1}, &t.root},
        {t.x, {-1, -1, static_cast<int>(t.b->frameId)}, t.b},
        {t.p, {5}, t.p}, // a step below a plain frame stays where it is
        {&t.root, {aId, 77}, nullptr},
        {&t.root, {-1}, nullptr}, // above the root
        {t.x, {}, t.x},
    };
    for (const Walk& w : walks) {
        KESTRO_FRAME_PATH_ID p;
        p.Assign(w.ids.data(), static_cast<int>(w.ids.size()));
        EXPECT_EQ(KESTRO_ResolvePath(w.start, &p), w.want) << w.start->idName;
    }
    EXPECT_EQ(KESTRO_ResolvePath(nullptr, &path), nullptr);

    // A dead frame is not found by its ID.
    t.x->Die();
    KESTRO_FRAME_PATH_ID toX;
    toX.Assign(std::vector<int>{aId, xId}.data(), 2);
    EXPECT_EQ(KESTRO_ResolvePath(&t.root, &toX), nullptr);
}

TEST(MessagePaths, Equality) {
    KESTRO_FRAME_PATH_ID empty, p;
    EXPECT_EQ(empty.IsEqual(nullptr, 0), 1);
    const int ids[] = {-1, 4, 2};
    p.Assign(ids, 3);
    EXPECT_EQ(p.IsEqual(ids, 3), 1);
    EXPECT_EQ(p.IsEqual(ids, 2), 0);
    const int other[] = {-1, 4, 3};
    EXPECT_EQ(p.IsEqual(other, 3), 0);
}

TEST(MessageInfo, SendersAndMissingInfo) {
    Tree t;
    const uint32_t xId = t.x->frameId;
    KESTRO_MSGINFO base;
    KESTRO_MSGINFO_FRAME self(KESTRO_SENDER_SELF), child(xId), none(999);
    EXPECT_EQ(base.GetSender(t.a), nullptr);
    EXPECT_EQ(self.GetSender(t.a), t.a);
    EXPECT_EQ(child.GetSender(t.a), t.x);
    EXPECT_EQ(none.GetSender(t.a), nullptr);
    EXPECT_EQ(child.GetSender(t.p), nullptr); // a plain frame has no children
    EXPECT_EQ(self.GetSender(t.p), t.p);
    EXPECT_EQ(child.GetSender(nullptr), nullptr);

    // A message without info has no sender; it still reaches UserAction.
    KESTRO_MSG bare;
    bare.code = 3;
    EXPECT_EQ(KESTRO_MsgSender(&bare, t.a), nullptr);
    g_log.clear();
    t.a->AddMsg_unity(Msg(20, nullptr));
    t.Tick();
    EXPECT_EQ(g_log, "a:20<-none ");
}

TEST(MessagePosting, DuplicatesAreDropped) {
    Tree t;
    const uint32_t x = t.x->frameId, y = t.y->frameId;
    struct Case {
        const char* what;
        KESTRO_MSG* first;
        KESTRO_MSG* second;
        size_t queued;
    } cases[] = {
        {"same press twice", Msg(1, From(x)), Msg(1, From(x)), 1},
        {"press and release", Msg(1, From(x)), Msg(2, From(x)), 2},
        {"two senders", Msg(1, From(x)), Msg(1, From(y)), 2},
        {"two values", Msg(401, From(x), 1), Msg(401, From(x), 2), 2},
        {"end of two animations", Msg(11, From(x), 0, "fade"), Msg(11, From(x), 0, "move"), 1},
        {"same sender by ID and by path", Msg(8, From(x)), Msg(8, ByPath({static_cast<int>(x)})),
         1},
        {"no info twice", Msg(8, nullptr), Msg(8, nullptr), 1},
        {"no info and a sender", Msg(8, nullptr), Msg(8, From(x)), 2},
        {"self and a child", Msg(8, From(KESTRO_SENDER_SELF)), Msg(8, From(x)), 2},
        {"a child and self", Msg(8, From(x)), Msg(8, From(KESTRO_SENDER_SELF)), 2},
        // Senders that are gone are all "none", whatever their IDs.
        {"two missing senders", Msg(8, From(998)), Msg(8, From(999)), 1},
        {"a missing sender and a live one", Msg(8, From(999)), Msg(8, From(x)), 2},
        {"a live sender and a missing one", Msg(8, From(x)), Msg(8, From(999)), 2},
        {"a missing sender and no info", Msg(8, From(999)), Msg(8, nullptr), 1},
        {"a missing sender and a path to none", Msg(8, ByPath({999})), Msg(8, From(998)), 1},
    };
    for (const Case& c : cases) {
        t.a->AddMsg_unity(c.first);
        t.a->AddMsg_unity(c.second);
        EXPECT_EQ(t.a->queue.size(), c.queued) << c.what;
        if (c.queued == 1) {
            EXPECT_EQ(t.a->queue[0], c.first) << c.what; // the first is kept
        }
        t.a->Clear();
    }
    t.a->AddMsg_unity(nullptr);
    EXPECT_TRUE(t.a->queue.empty());
}

// A message posted to a container that has already run in this tick waits for the next one; a
// message posted to one that has not run yet is handled in this tick.
TEST(MessagePosting, TimingAcrossATick) {
    struct Relay : LogContainer {
        KESTRO_BFRAME* later = nullptr;
        void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override {
            LogContainer::UserAction(info, a, b, code);
            if (code != 50) return;
            later->AddMsg_unity(Msg(51, From(KESTRO_SENDER_SELF))); // a later sibling
            parent->AddMsg_unity(Msg(52, From(frameId)));           // the parent
            AddMsg_unity(Msg(53, From(KESTRO_SENDER_SELF)));        // itself
            static_cast<KESTRO_BFRAME*>(GetChildFrame("deep"))
                ->AddMsg_unity(Msg(55, From(KESTRO_SENDER_SELF))); // a descendant
        }
    };
    QVX_Graphics surface;
    surface.CreateSurface(nullptr, 10, 10, 4, 40);
    LogContainer root;
    root.InitBFrame(&root, nullptr, &surface, 0);
    root.SetIdname("root");
    auto* first = new Relay;
    root.AddCustomFrame(0, "first", 0, 0, 1, 1, 100, first, -1);
    first->AddFrame(0, "inner", 0, 0, 1, 1, 100);
    first->AddCustomFrame(0, "deep", 0, 0, 1, 1, 100, new LogContainer, -1);
    first->later = Tree::AddBox(&root, "second");

    first->AddMsg_unity(Msg(50, From(KESTRO_SENDER_SELF)));
    g_log.clear();
    root.Update();
    EXPECT_EQ(g_log, "first:50<-first deep:55<-deep second:51<-second ");
    g_log.clear();
    root.Update();
    EXPECT_EQ(g_log, "root:52<-first first:53<-first ");
    g_log.clear();
    root.Update();
    EXPECT_EQ(g_log, "");
}

// Container `a` (the forwarder) has one receiver, `b`. What reaches b for each message posted
// to a, by a's frame flags.
TEST(MessageForwarding, ByFrameFlags) {
    enum Origin { SELF, CHILD, PATH };
    struct Case {
        uint32_t flags;
        int code;
        Origin from;
        bool copied;
    } cases[] = {
        {2, 8, CHILD, true},    {2, 8, SELF, true},      {0, 8, CHILD, false},
        {2, 1, SELF, false},    {4, 1, SELF, true},      {4, 7, CHILD, false},
        {8, 1, CHILD, true},    {8, 1, SELF, false},     {2 | 4, 1, CHILD, false},
        {2 | 4, 1, SELF, true}, {2 | 4, 9, CHILD, true}, {16, 1, PATH, true},
        {0, 1, PATH, false},    {16, 8, CHILD, false},   {4 | 8, 5, CHILD, true},
    };
    for (const Case& c : cases) {
        Tree t;
        t.a->SetMsgReceiver(t.b);
        ASSERT_EQ(t.a->receivers.size(), 1u);
        t.a->frameFlags = c.flags;
        KESTRO_MSGINFO* info = c.from == SELF    ? From(KESTRO_SENDER_SELF)
                               : c.from == CHILD ? From(t.x->frameId)
                                                 : ByPath({static_cast<int>(t.x->frameId)});
        t.a->AddMsg_unity(Msg(c.code, info, 7, "t"));
        ASSERT_EQ(t.a->queue.size(), 1u); // the message itself stays with a
        SCOPED_TRACE(testing::Message()
                     << "flags " << c.flags << " code " << c.code << " from " << c.from);
        ASSERT_EQ(t.b->queue.size(), c.copied ? 1u : 0u);
        if (!c.copied) continue;
        // The copy names the original sender by a path from the receiver.
        KESTRO_MSG* copy = t.b->queue[0];
        EXPECT_EQ(copy->code, c.code);
        ASSERT_NE(dynamic_cast<KESTRO_MSGINFO_PATH_ID*>(copy->info), nullptr);
        EXPECT_EQ(copy->info->GetSender(t.b), c.from == SELF ? t.a : t.x);
        EXPECT_EQ(copy->info->value, 7);
        EXPECT_STREQ(copy->info->text, "t");
        EXPECT_NE(copy->info->text, t.a->queue[0]->info->text);
    }
}

TEST(MessageForwarding, ReceiversAndCopiesTravellingOn) {
    Tree t;
    // Only containers other than the frame itself become receivers.
    t.a->SetMsgReceiver(t.x);
    t.a->SetMsgReceiver(t.a);
    t.a->SetMsgReceiver(nullptr);
    EXPECT_TRUE(t.a->receivers.empty());
    t.x->SetMsgReceiver(t.b);
    ASSERT_EQ(t.x->receivers.size(), 1u);
    EXPECT_EQ(Ids(*t.x->receivers[0]), (std::vector<int>{-1, -1, static_cast<int>(t.b->frameId)}));

    // A receiver that is the sender gets no copy.
    t.a->SetMsgReceiver(t.y);
    t.a->SetMsgReceiver(t.b);
    t.a->AddMsg_unity(Msg(8, From(t.y->frameId)));
    EXPECT_EQ(Queued(t.y), "");
    EXPECT_EQ(Queued(t.b), "8<-y ");
    t.a->Clear();
    t.b->Clear();

    // b passes a copy of a mouse message on only under flag 16; the copy still names y.
    t.b->SetMsgReceiver(&t.root);
    t.a->frameFlags = 8;
    t.a->AddMsg_unity(Msg(1, From(t.y->frameId)));
    EXPECT_EQ(Queued(t.b), "1<-y ");
    EXPECT_EQ(Queued(&t.root), "");
    t.a->Clear();
    t.b->Clear();
    t.b->frameFlags = 16;
    t.a->AddMsg_unity(Msg(1, From(t.y->frameId)));
    EXPECT_EQ(Queued(&t.root), "1<-y ");

    // A ring of receivers ends at the first queue that already holds the message.
    t.root.Clear();
    t.a->Clear();
    t.b->Clear();
    t.b->frameFlags = 2;
    for (KESTRO_FRAME_PATH_ID* r : t.b->receivers) delete r;
    t.b->receivers.clear();
    t.b->SetMsgReceiver(t.a);
    t.a->frameFlags = 2;
    t.a->AddMsg_unity(Msg(8, From(t.y->frameId)));
    EXPECT_EQ(Queued(t.a), "8<-y ");
    EXPECT_EQ(Queued(t.b), "8<-y ");
    for (KESTRO_FRAME_PATH_ID* r : t.b->receivers) delete r;
    t.b->receivers.clear();

    // A message without a sender is copied as coming from the forwarder.
    t.a->Clear();
    t.b->Clear();
    t.a->AddMsg_unity(Msg(9, nullptr));
    EXPECT_EQ(Queued(t.b), "9<-a ");
}

TEST(MessageForwarding, PlainFrameWithAReceiver) {
    Tree t;
    t.p->SetMsgReceiver(t.b);
    // A plain frame forwards what it is handed directly; sender -1 is the frame itself.
    KESTRO_MSG own;
    own.code = 1;
    own.info = From(KESTRO_SENDER_SELF);
    t.p->DistbMsgToReceivers(&own);
    EXPECT_EQ(Queued(t.b), "");
    t.p->frameFlags |= KESTRO_FF_FORWARD_OWN_MOUSE;
    t.p->DistbMsgToReceivers(&own);
    EXPECT_EQ(Queued(t.b), "1<-p ");
}

namespace {

// Trigger entries built as a loader would: a frame's own table, and the container's table.
struct Triggers {
    uint8_t stream[4] = {};
    Tree t;

    Triggers() {
        t.x->triggers = new SUBFUN_ANIMATION[2];
        t.x->triggerCount = 2;
        t.x->triggers[0].key = 1;
        t.x->triggers[1].key = 8;
        t.x->triggers[1].stream = stream;

        KESTRO_BFRAME* a = t.a;
        a->containerTriggers = new SUBFUN_ANIMATION_OT[5];
        a->containerTriggerCount = 5;
        SUBFUN_ANIMATION_OT* e = a->containerTriggers;
        e[0].kind = KESTRO_TRIGGER_PATH;
        e[0].key = 8;
        e[0].path = new KESTRO_FRAME_PATH_ID;
        const int ids[] = {-1, 2};
        e[0].path->Assign(ids, 2);
        e[1].kind = KESTRO_TRIGGER_SELF;
        e[1].key = 8;
        e[2].kind = KESTRO_TRIGGER_SELF;
        e[2].key = 8; // a second entry for the same code never runs
        e[3].kind = KESTRO_TRIGGER_BY_NAME;
        e[3].name = new char[32];
        std::memset(e[3].name, 'n', 32); // a full field without terminator
        e[4].kind = KESTRO_TRIGGER_BY_NAME;
        e[4].name = new char[32]();
        std::strcpy(e[4].name, "open");
    }
};

} // namespace

TEST(MessageTriggers, LookupBySenderPathAndName) {
    Triggers tr;
    KESTRO_BFRAME* a = tr.t.a;
    SUBFUN_ANIMATION_OT* e = a->containerTriggers;
    struct Case {
        const char* what;
        uint32_t code;
        KESTRO_FRAME* sender;
        SUBFUN_ANIMATION* want;
    } cases[] = {
        {"child's own table", 8, tr.t.x, &tr.t.x->triggers[1]},
        {"child, first entry", 1, tr.t.x, &tr.t.x->triggers[0]},
        {"child without entry for the code", 9, tr.t.x, nullptr},
        {"child without table", 8, tr.t.y, nullptr},
        {"the container itself", 8, a, &e[1]},
        {"the container, no entry", 9, a, nullptr},
        {"INIT without a frame-level table", 0, a, nullptr},
        {"no sender", 8, nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KESTRO_FindTrigger(a, c.code, c.sender), c.want) << c.what;

    // INIT runs the frame-level table's first entry whatever its key.
    a->triggers = new SUBFUN_ANIMATION[1];
    a->triggerCount = 1;
    a->triggers[0].key = 77;
    EXPECT_EQ(KESTRO_FindTrigger(a, 0, a), &a->triggers[0]);

    KESTRO_FRAME_PATH_ID path;
    const int same[] = {-1, 2}, other[] = {-1, 3};
    path.Assign(same, 2);
    EXPECT_EQ(KESTRO_FindPathTrigger(a, 8, path), &e[0]);
    EXPECT_EQ(KESTRO_FindPathTrigger(a, 1, path), nullptr);
    path.Assign(other, 2);
    EXPECT_EQ(KESTRO_FindPathTrigger(a, 8, path), nullptr);
    path.Assign(same, 1);
    EXPECT_EQ(KESTRO_FindPathTrigger(a, 8, path), nullptr);

    EXPECT_EQ(KESTRO_FindNamedTrigger(a, "open"), &e[4]);
    EXPECT_EQ(KESTRO_FindNamedTrigger(a, "ope"), nullptr);
    EXPECT_EQ(KESTRO_FindNamedTrigger(a, "Open"), nullptr);
    EXPECT_EQ(KESTRO_FindNamedTrigger(a, std::string(32, 'n').c_str()), &e[3]);
    EXPECT_EQ(KESTRO_FindNamedTrigger(a, std::string(33, 'n').c_str()), nullptr);
    EXPECT_EQ(KESTRO_FindNamedTrigger(a, nullptr), nullptr);

    // The handling loop runs the lookups; entries without streams are harmless.
    a->AddMsg_unity(Msg(8, From(tr.t.x->frameId)));
    a->AddMsg_unity(Msg(8, ByPath({-1, 2})));
    a->TriggerAnimation("open");
    g_log.clear();
    tr.t.Tick();
    EXPECT_EQ(g_log, "a:8<-x a:8<-p ");
}

TEST(MessageKeys, RoutedByFlagOne) {
    std::string keys;
    struct KeyFrame : KESTRO_FRAME {
        std::string* log;
        explicit KeyFrame(std::string* l) : log(l) {}
        int OnKeyDown(unsigned short key, unsigned int, unsigned int down) override {
            *log +=
                std::string(idName) + ":" + std::to_string(key) + "/" + std::to_string(down) + " ";
            return 5;
        }
    };
    Tree t;
    KESTRO_BFRAME* c = t.a;
    for (const char* name : {"k1", "plain", "k2"}) {
        auto* f = new KeyFrame(&keys);
        c->AddCustomFrame(0, name, 0, 0, 1, 1, 100, f, -1);
        if (std::strcmp(name, "plain") != 0) f->frameFlags |= KESTRO_FF_KEYS;
    }
    t.y->frameFlags |= KESTRO_FF_KEYS; // a container child passes it on in turn

    EXPECT_EQ(c->OnKeyDown(65, 0, 1), 0); // no flag 1 on the container: nothing passes
    EXPECT_EQ(keys, "");
    c->frameFlags |= KESTRO_FF_KEYS;
    EXPECT_EQ(c->OnKeyDown(65, 0, 1), -1);
    EXPECT_EQ(keys, "k2:65/1 k1:65/1 "); // topmost first
    keys.clear();
    c->Enable(0);
    EXPECT_EQ(c->OnKeyDown(66, 0, 0), 0);
    c->Enable(1);
    c->Die();
    EXPECT_EQ(c->OnKeyDown(66, 0, 0), 0);
    EXPECT_EQ(keys, "");
}
