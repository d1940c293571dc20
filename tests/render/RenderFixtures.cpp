/*
 * Draws a small set of game resources in memory and writes them as PNG, plist, font and armature
 * files, then points the engine at them. The writers share a simple RGBA canvas and take the root
 * folder as their argument. The first request for the folder creates it and all its files; later
 * ones get the same path, and the folder is removed when the process exits. The sizes and
 * positions in the text files repeat those used for drawing, so the two must change together.
 */
#include "RenderFixtures.h"

#include <stb_image_write.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include "engine/platform/FileUtils.h"
#include "game/board/FruitTile.h"

namespace {

// An RGBA picture with four bytes per pixel and the top row first. It starts fully transparent, so
// whatever is not drawn stays see-through.
struct Canvas {
    int width, height;
    std::vector<uint8_t> rgba;
    Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    // Replaces the pixel without blending. Points outside are ignored, so shapes may run over the
    // edge.
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    // The right and bottom ends are not included: 0 to 3 fills three columns, and equal ends fill
    // nothing.
    void fill(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, r, g, b, a);
    }
    // Text in the built-in segment font; (x, y) is the top-left corner.
    void text(const std::string& s, float x, float y, float scale, uint8_t r, uint8_t g, uint8_t b) {
        // The font library writes vertices of 16 bytes, three floats and four colour bytes, so
        // this layout must not change.
        struct V {
            float x, y, z;
            unsigned char c[4];
        };
        // Room for 300 vertices, or 75 quads, per character. The library stops when the buffer is
        // full, which would cut the text short.
        std::vector<V> quads(s.size() * 300);
        // The library takes a non-const, zero-ended string, hence the copy.
        std::vector<char> copy(s.begin(), s.end());
        copy.push_back('\0');
        const int n =
            stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(V)));
        for (int q = 0; q < n; ++q) {
            // Corners 0 and 2 are the top left and bottom right of the quad. Scaling comes before
            // the cut to whole pixels, so a segment one unit wide is three pixels wide at scale 3.
            const V* v = &quads[static_cast<size_t>(q) * 4];
            fill(static_cast<int>(x + v[0].x * scale), static_cast<int>(y + v[0].y * scale),
                 static_cast<int>(x + v[2].x * scale), static_cast<int>(y + v[2].y * scale), r, g, b, 255);
        }
    }
    void write(const std::string& path) const {
        stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    }
};

// The stream is a temporary, so the file is flushed and closed when the statement ends.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// One row per kind, counted from 0 here, while the frame names below are asked for with kind + 1.
const uint8_t kKindColours[5][3] = {{220, 40, 40}, {240, 180, 30}, {50, 80, 220}, {60, 170, 60}, {140, 60, 180}};

// 5 kinds x 4 pictures of 64 x 64: a disc of the kind's colour; open = with a
// white ring, dead = dark, selected = with a white centre.
void writeFruitSheet(const std::string& root) {
    // Four columns and five rows of 64 pixels; the plist text below states the same 256 x 320.
    Canvas sheet(256, 320);
    std::string frames;
    for (int kind = 0; kind < 5; ++kind) {
        for (int index = 0; index < 4; ++index) {
            const int ox = index * 64, oy = kind * 64;
            const uint8_t* c = kKindColours[kind];
            // Scales the colour channels only, not alpha: a red of 220 becomes about 99.
            const float dim = index == 2 ? 0.45f : 1.0f;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // The centre of a 64-pixel cell lies between pixels 31 and 32, so 31.5 keeps
                    // the disc symmetrical. The radius of 28 leaves four clear pixels on each
                    // side, which separates neighbours in the sheet.
                    const float d = std::hypot(x - 31.5f, y - 31.5f);
                    if (d > 28) continue;
                    const bool ring = index == 1 && d > 22;
                    const bool dot = index == 3 && d < 8;
                    if (ring || dot) {
                        sheet.set(ox + x, oy + y, 255, 255, 255, 255);
                    } else {
                        sheet.set(ox + x, oy + y, uint8_t(c[0] * dim), uint8_t(c[1] * dim), uint8_t(c[2] * dim), 255);
                    }
                }
            }
            char entry[512];
            // The name comes from FruitTile, so the sheet follows the game's own naming. With kind
            // 1 and index 2 the frame is {{128,64},{64,64}}.
            std::snprintf(entry, sizeof entry,
                          "<key>%s</key><dict><key>frame</key><string>{{%d,%d},{64,64}}</string>"
                          "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                          "<key>sourceSize</key><string>{64,64}</string></dict>\n",
                          FruitTile::frameName(kind + 1, index), ox, oy);
            frames += entry;
        }
    }
    sheet.write(root + "/Scenes/fruit0.png");
    writeText(root + "/Scenes/fruit0.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
                  frames +
                  "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>fruit0.png</string><key>size</key><string>{256,320}</string>"
                  "</dict>\n</dict></plist>\n");
    // Frames count from 0, so the key at 11 is the last of the 12 and brings the scale back to
    // that of the first.
    writeText(root + "/Scenes/fruit.ExportJson", R"({"version":1,"armatures":[{"name":"fruit",
 "bones":[{"name":"jelly","parent":"","z":0,"x":0,"y":0,"sx":1,"sy":1,"rot":0,"alpha":255,"display":0,
   "displays":[{"type":"image","name":"apple.png"}]}],
 "movements":[{"name":"fruit1_luoxia1","frames":12,"fps":30,"loop":0,"tracks":[{"bone":"jelly","keys":[
   {"f":0,"sx":1,"sy":1,"tween":1},{"f":5,"sx":1.3,"sy":0.7,"rot":10},{"f":11,"sx":1,"sy":1}]}]}]}]}
)");
}

// A bitmap font of printable ASCII in the segment font, white or gold.
void writeFont(const std::string& root, const std::string& name, float scale, uint8_t r, uint8_t g, uint8_t b) {
    // At scale 3 a cell is 18 x 30 pixels and the page 288 x 180. The 16 x 6 grid has 96 cells for
    // the 95 characters from 32 to 126.
    const int cellW = static_cast<int>(6 * scale), cellH = static_cast<int>(10 * scale);
    const int columns = 16, rows = 6;
    Canvas page(cellW * columns, cellH * rows);
    std::string chars;
    for (int ch = 32; ch < 127; ++ch) {
        // For 'A', code 65, i is 33: column 1 and row 2, so at scale 3 the cell starts at 18, 60.
        const int i = ch - 32, x = (i % columns) * cellW, y = (i / columns) * cellH;
        char text[2] = {static_cast<char>(ch), 0};
        // Starts one scaled unit inside the cell, so the glyph keeps clear of the neighbours to
        // the left and above.
        page.text(text, static_cast<float>(x + scale), static_cast<float>(y + scale), scale, r, g, b);
        char line[160];
        // The advance is the glyph's own width plus one scaled unit, so text is spaced by letter
        // although all cells are equally wide.
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15\n", ch, x,
                      y, cellW, cellH, static_cast<int>(stb_easy_font_width(text) * scale + scale));
        chars += line;
    }
    page.write(root + "/" + name + ".png");
    char header[256];
    // The count of 95 must match the loop above, and the page size comes from the canvas itself.
    std::snprintf(header, sizeof header,
                  "info face=\"fixture\" size=%d\ncommon lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n"
                  "page id=0 file=\"%s.png\"\nchars count=95\n",
                  cellH, cellH, cellH - 2, page.width, page.height, name.c_str());
    writeText(root + "/" + name + ".fnt", header + chars);
}

// Fifteen cells of 107 x 160 in one row, from '+' to '9' in character order. The digit 0 is at
// index 5, so its cell starts at 535 and its text at 555.
void writeCharMap(const std::string& root) {
    Canvas map(107 * 15, 160);
    for (int i = 0; i < 15; ++i) {
        char text[2] = {static_cast<char>('+' + i), 0};
        map.text(text, 107.0f * i + 20, 25, 15, 250, 150, 40);
    }
    map.write(root + "/020.png");
}

void writeBackground(const std::string& root) {
    Canvas bg(64, 114);
    for (int y = 0; y < 114; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool grass = y > 60;
            // Lightens every other 8 x 8 square of the lower part: at 8, 64 the sum is 1 + 8,
            // which is odd, so 12 is added.
            const uint8_t stripe = ((x / 8 + y / 8) % 2) ? 12 : 0;
            if (grass) {
                bg.set(x, y, uint8_t(90 + stripe), uint8_t(170 + stripe), 70, 255);
            } else {
                // The upper part is at most row 60, so red ends at 200 and green at 220, and
                // neither overflows its byte.
                bg.set(x, y, uint8_t(140 + y), uint8_t(190 + y / 2), 240, 255);
            }
        }
    }
    // The loader tells formats by content, so a PNG under this name is fine.
    bg.write(root + "/bg_back.jpg");
}

// The star is a diamond around 7.5, 7.5. Row 0 sums to at least 8 and stays empty, while row 1 has
// two pixels, so a clear border of one pixel remains.
void writeBurst(const std::string& root) {
    Canvas star(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (std::abs(x - 7.5f) + std::abs(y - 7.5f) < 8) star.set(x, y, 255, 255, 255, 255);
    star.write(root + "/particle/popstars03.png");
    writeText(root + "/particle/popstars03.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>30</integer><key>duration</key><real>0.3</real>
<key>emitterType</key><integer>0</integer><key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>150</real><key>speedVariance</key><real>50</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-200</real>
<key>particleLifespan</key><real>0.8</real><key>particleLifespanVariance</key><real>0.2</real>
<key>startParticleSize</key><real>14</real><key>finishParticleSize</key><real>6</real>
<key>startColorRed</key><real>0.3</real><key>startColorGreen</key><real>0.5</real><key>startColorBlue</key><real>1</real>
<key>startColorAlpha</key><real>1</real><key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0.2</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>popstars03.png</string>
</dict></plist>
)");
}

std::string makeFixtures() {
    const char* binary = std::getenv("ORCHARDPOP_BINARY_DIR");
    // One folder per process: test cases run as separate processes, maybe at
    // the same time, and must not read each other's half-written files.
    static std::string root =
        std::filesystem::absolute(std::string(binary != nullptr ? binary : ORCHARDPOP_BINARY_DIR)).string() +
        "/render-fixtures-" + std::to_string(getpid());
    // The folders come before the writers, which do not create them, and the root comes before its
    // subfolders.
    mkdir(root.c_str(), 0755);
    // The lambda can use root without a capture because it is static. It is registered after root
    // was constructed, so at exit it runs before root is destroyed.
    std::atexit([] { std::filesystem::remove_all(root); });
    mkdir((root + "/Scenes").c_str(), 0755);
    mkdir((root + "/particle").c_str(), 0755);
    writeBackground(root);
    writeFruitSheet(root);
    writeFont(root, "gold_big", 3.0f, 250, 190, 40);
    writeFont(root, "018", 2.0f, 255, 255, 255);
    writeCharMap(root);
    writeBurst(root);
    return root;
}

}  // namespace

std::string renderFixturesRoot() {
    // The static runs the writers on the first call only.
    static const std::string root = makeFixtures();
    return root;
}

// Remembers the root in use and puts it back on destruction, so objects that overlap must end in
// reverse order. It should be made before the scene that loads from the folder.
UseRenderFixtures::UseRenderFixtures() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    previousRoot_ = files->getResourcesRoot();
    files->setResourcesRoot(renderFixturesRoot());
}

UseRenderFixtures::~UseRenderFixtures() { engine::FileUtils::getInstance()->setResourcesRoot(previousRoot_); }
