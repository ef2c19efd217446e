// Children and animations of a container by name, for a pass that looks many names up while it
// adds to the list (a form's creation block, its trigger tables, its animation targets). They find
// what GetChildFrame and GetAnimation find, without a scan of the whole list per name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class KESTRO_ANIMATION;
class KESTRO_BFRAME;
class KESTRO_FRAME;

class KESTRO_CHILD_NAMES {
public:
    // For a handful of lookups the plain search is cheaper than an index, and is used instead.
    KESTRO_CHILD_NAMES(KESTRO_BFRAME* owner, int lookups);
    // The live child in the lowest slot whose name equals `name` bytewise, as GetChildFrame.
    KESTRO_FRAME* Find(const char* name);
    // The pass added the child or may have renamed it: its slot is filed under its name now.
    void Note(KESTRO_FRAME* child);

private:
    void Build();
    void File(const char* name, int slot);

    KESTRO_BFRAME* owner;
    bool indexed;
    // Slots once filed under each name, lowest first; Find checks each against the list.
    std::unordered_map<std::string, std::vector<int>> slots;
    int used = 0; // the list's used count the index was built or kept for
};

class KESTRO_ANIMATION_NAMES {
public:
    // For a handful of lookups the plain search is cheaper than an index, and is used instead;
    // the index is built at the first lookup, since a pass may need none.
    KESTRO_ANIMATION_NAMES(KESTRO_BFRAME* owner, int lookups);
    // The animation in the lowest slot whose name equals `name` bytewise, as GetAnimation.
    KESTRO_ANIMATION* Find(const char* name);
    // The pass added the animation or named it: its slot is filed under its name now.
    void Note(KESTRO_ANIMATION* animation);

private:
    void Build();

    KESTRO_BFRAME* owner;
    bool indexed;
    // Slots once filed under each name, lowest first; Find checks each against the list.
    std::unordered_map<std::string, std::vector<int>> slots;
    int used = -1; // the list's used count the index was built or kept for; -1 before it is
};
