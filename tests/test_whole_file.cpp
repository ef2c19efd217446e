// Files read whole from a path: a device, a named pipe or a folder is refused at once by every
// loader that takes a path, and the object it was meant for keeps what it held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/whole_file.h"
#include "core/app.h"
#include "form_builder.h"
#include "kestro/bframe.h"
#include "kestro/flash_action_frame.h"
#include "kestro/graphics_items.h"
#include "kestro/zip.h"
#include "render/gitem_bitmap.h"
#include "special_files.h"
#include "swf/gitem_swf.h"
#include "swf/swf_parser.h"

namespace {

// Opens in binary mode so no byte is translated; if the file cannot be opened the stream buffer
// yields nothing and the result is empty.
kz::Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return kz::Bytes(std::istreambuf_iterator<char>(in), {});
}

// A known-good movie under the test data folder, loaded first by the SWF cases so they have
// content to keep.
std::string MovieFile() {
    return std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf";
}

// A form whose init page holds one plain frame.
kz::Bytes OneFrameForm() {
    // The form stores pointers to the local frames own and face, so Build must run here while they
    // are still alive.
    kz::Form form;
    KESTRO_BFRAME own;
    KESTRO_FRAME face;
    face.SetIdname("face");
    form.own = &own;
    form.init.children = {kz::Child(0, "face", &face)};
    return form.Build();
}

// A skin or layout library named "old" with no entries.
kz::Bytes EmptyLibrary() {
    // The name is zero-padded to a 32-byte field, and the I32 of 0 written after it is what leaves
    // the library with no entries.
    kz::Bytes b = {'o', 'l', 'd'};
    b.resize(32);
    kz::I32(b, 0);
    return b;
}

// Each loader that takes a path, run on an object that already holds something: true when the
// load was refused and the object still holds it.
struct Loader {
    // Label joined with the path kind to name each failing pairing.
    const char* what;
    // The captureless lambdas in kLoaders convert to this plain function pointer.
    bool (*refusedAndKept)(const std::string& path);
};

// Every entry first gives its object valid content and only then loads the bad path, so a loader
// that clears or overwrites before it refuses fails the check.
const Loader kLoaders[] = {
    {"the whole-file read",
     [](const std::string& path) {
         // Starts non-empty so a read that cleared or resized the vector before failing would be
         // caught.
         std::vector<uint8_t> out = {1, 2};
         int error = 0;
         bool read = KESTRO_ReadWholeFile(path.c_str(), out, &error);
         // Failing is not enough: the reason must be KESTRO_FILE_NOT_REGULAR.
         return !read && error == KESTRO_FILE_NOT_REGULAR && out == std::vector<uint8_t>{1, 2};
     }},
    {"a PNG item",
     [](const std::string& path) {
         void* made = KESTRO_CreatePNGItem(path.c_str());
         // Released so a wrongly created item does not leak, while the test still fails through
         // made.
         if (made) KESTRO_ReleaseHLGitem(made);
         kz::Bytes png = kz::RgbPng(4, 3);
         QVX_Graphics_BMPAItem item;
         // A 4x3 image from memory; the width of 4 and non-null pixels checked after the failed
         // file load show it survived.
         item.LoadPNGFromMem(png.data(), png.size());
         return !made && !item.LoadFromFile(path.c_str()) && item.width == 4 && item.pixels;
     }},
    {"a SWF item",
     [](const std::string& path) {
         QVX_Graphics_SwfItem item;
         // If the reference movie does not load, there is nothing to keep, so the case fails
         // instead of passing vacuously.
         if (!item.LoadFromFile(MovieFile().c_str())) return false;
         const std::vector<uint8_t> before = item.bytes;
         return !item.LoadFromFile(path.c_str()) && item.bytes == before;
     }},
    {"a SWF timeline frame",
     [](const std::string& path) {
         KESTRO_FlashActionFrame frame;
         frame.InitBFrame(&frame, nullptr, nullptr, 0);
         kz::Bytes movie = ReadBytes(MovieFile());
         frame.LoadFlash(movie.data(), static_cast<int>(movie.size()));
         // The return value is ignored; only whether the parser still holds the earlier movie is
         // checked.
         frame.LoadFromFlashFile(path.c_str());
         return frame.scene->parser.Loaded();
     }},
    {"a form",
     [](const std::string& path) {
         KESTRO_BFRAME root;
         root.InitBFrame(&root, nullptr, nullptr, 0);
         kz::Bytes form = OneFrameForm();
         root.LoadFromMem(form.data(), static_cast<uint32_t>(form.size()), 0);
         // A non-null "face" child shows the form loaded from memory is still in place.
         return !root.LoadFromFile(path.c_str()) && root.GetChildFrame("face");
     }},
    {"a skin import",
     [](const std::string& path) {
         QVXUI_APP app;
         kz::Bytes skin = EmptyLibrary();
         KESTRO_CURSOR cur(skin.data(), skin.size());
         app.ImportSkinFromStream(cur);
         // The count stays at the one skin imported from the stream: the failed file import
         // neither added nor dropped one.
         return !app.ImportSkinFromFile(path.c_str()) && app.skins.size() == 1;
     }},
    {"a layout import",
     [](const std::string& path) {
         QVXUI_APP app;
         kz::Bytes library = EmptyLibrary();
         KESTRO_CURSOR cur(library.data(), library.size());
         app.ImportLayoutFromStream(cur);
         return !app.ImportLayoutFromFile(path.c_str()) && app.layoutSets.size() == 1;
     }},
    {"a zip archive",
     [](const std::string& path) {
         // A sentinel that a refused read must leave untouched.
         int size = -7;
         unsigned char* data = KESTRO_ReadFileFromZip(path.c_str(), "entry", &size);
         // Frees a buffer returned by mistake; freeing null does nothing.
         std::free(data);
         return !data && size == -7;
     }},
};

} // namespace

TEST(WholeFile, APathThatNamesNoRegularFileIsRefusedAtOnceByEveryLoader) {
    special::Files files;
    ASSERT_TRUE(files.Ready());
    for (const special::Files::Path& p : files.NotRegular()) {
        for (const Loader& loader : kLoaders) {
            SCOPED_TRACE(std::string(loader.what) + " of " + p.what);
            // One per pairing, labelled the same way as the trace.
            special::Watchdog watchdog(std::string(loader.what) + " of " + p.what);
            // Every loader is run against every kind of non-regular path.
            EXPECT_TRUE(loader.refusedAndKept(p.path));
        }
    }
}
