// Writes the pictures that the editor loads from beside the executable: the button background
// "t.swf" and the skins "skin/<name>.swf", each one DefineShape (a filled rectangle with a
// one-pixel border, sized for the builders that stretch it), and the application icon
// "icon/kestro-<size>.png" at each of its sizes.
//
// Usage: kestro_editor_resources <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/resources/app_icon.h"
#include "png_writer.h"
#include "tests/swf_builder.h"

namespace {

struct Picture {
    const char* path;
    int w, h; // pixels
    uint8_t fill[3];
    uint8_t border[3];
};

// Sizes: the tabs' and buttons' nine-cell grid (15, 15, 20, 20) wants more than 20 pixels each
// way; the slider parts keep 8 pixels at each edge.
const Picture kPictures[] = {
    {"t.swf", 60, 24, {222, 230, 242}, {120, 140, 170}},
    {"skin/sliderbg.swf", 20, 100, {236, 239, 244}, {160, 170, 185}},
    {"skin/sliderblock.swf", 20, 30, {150, 165, 195}, {90, 105, 140}},
    {"skin/editbox.swf", 96, 24, {255, 255, 255}, {140, 150, 170}},
    {"skin/downbutton.swf", 24, 24, {200, 210, 228}, {110, 125, 155}},
    {"skin/check.swf", 20, 20, {60, 110, 200}, {40, 80, 160}},
    {"skin/checkbox.swf", 20, 20, {252, 252, 252}, {120, 130, 150}},
    {"skin/label.swf", 60, 32, {196, 210, 234}, {110, 130, 170}},
    {"skin/horline.swf", 40, 14, {150, 165, 190}, {110, 125, 155}},
    {"skin/nbutton.swf", 60, 24, {210, 222, 240}, {100, 120, 160}},
};

swfb::Bytes Shape(const Picture& p) {
    constexpr int kTwips = 20;
    const int32_t w = p.w * kTwips, h = p.h * kTwips;
    swfb::Bits group;
    group.U8(1).U8(0x00).U8(p.fill[0]).U8(p.fill[1]).U8(p.fill[2]).U8(255);
    group.U8(1).U16(kTwips).U8(p.border[0]).U8(p.border[1]).U8(p.border[2]).U8(255);
    group.U8(0x11); // one fill bit, one line bit
    // The border's centre line runs half a pixel inside, so the stroke stays within the bounds.
    const int32_t in = kTwips / 2;
    swfb::Records r(1, 1);
    r.Change(-1, 1, 1, true, in, in);
    r.Line(w - 2 * in, 0).Line(0, h - 2 * in).Line(-(w - 2 * in), 0).Line(0, -(h - 2 * in));
    swfb::Bytes body = swfb::ShapeBody(1, 3, group.b, r.Done(), w, h);
    swfb::Bytes tags = swfb::Join({swfb::DefineShape(3, body),
                                   swfb::PlaceObject2(swfb::At(1).Char(1).Translate(0, 0)),
                                   swfb::ShowFrame(), swfb::End()});
    return swfb::Movie(tags, swfb::Header().Size(w, h));
}

// Writes through a temporary file, so that a failed run leaves no half-written picture.
bool WriteWhole(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::ofstream out(temp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::error_code ec;
    if (!bytes.empty() && out && (std::filesystem::rename(temp, target, ec), !ec)) return true;
    std::fprintf(stderr, "cannot write %s\n", target.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder / "skin", ec);
    std::filesystem::create_directories(folder / "icon", ec);
    for (const Picture& p : kPictures)
        if (!WriteWhole(folder / p.path, Shape(p))) return 1;
    for (int size : EDIT_ICON_SIZES) {
        std::string name = "icon/kestro-" + std::to_string(size) + ".png";
        if (!WriteWhole(folder / name, KestroEncodePng(Edit_AppIconPixels(size), size, size)))
            return 1;
    }
    return 0;
}
