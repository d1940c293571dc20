/*
 * Turns the text of a bitmap font description into a read-only glyph table, or refuses it as a
 * whole. load() looks in a process-wide cache guarded by a mutex and on a miss passes the file's
 * text to parse(), which runs a one-shot BMFontParser. The parser splits each line into a tag and
 * values and gathers them; counts, pages and glyph bounds are checked against each other only
 * after the last line, so lines may come in any order.
 */
#include "engine/ui/BMFontConfiguration.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The first character takes the high half, so (1, 2) gives 0x100000002 and (2, 1) gives
// 0x200000001, and the two orders keep separate amounts. The cast has to come before the shift, as
// shifting a 32-bit value by 32 is undefined.
uint64_t kerningKey(uint32_t first, uint32_t second) { return (static_cast<uint64_t>(first) << 32) | second; }

// One line: a tag followed by key=value pairs; values may be quoted.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Fails only on a quote that is never closed. The line page id=0 file="a b.png" gives the tag
// page, id 0 and the file name with its space kept. A repeated key keeps its last value. The tag
// is appended to, so out must arrive empty.
bool splitLine(const std::string& line, FntLine& out) {
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    for (skipSpaces(); i < line.size(); skipSpaces()) {
        std::string key;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        // A word without an equals sign is kept with an empty value, which number() refuses if
        // that key is needed.
        if (i >= line.size() || line[i] != '=') {
            if (!key.empty() && key != "\r") {
                out.values[key] = "";
            }
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quoted text is taken as it stands, without escapes, so a value cannot contain a
            // quote.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                return false;
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
        }
        out.values[key] = value;
    }
    return true;
}

}  // namespace

// Good for one text only, because run() adds to the counters and tables the object starts with. It
// holds both strings by reference, so they must outlive it; in parse() they do, as the parser is a
// temporary of a single expression.
class BMFontParser {
public:
    BMFontParser(const std::string& folder, const std::string& source) : folder_(folder), source_(source) {}

    std::shared_ptr<const BMFontConfiguration> run(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        int lineNumber = 0;
        while (std::getline(lines, line)) {
            ++lineNumber;
            FntLine parsed;
            if (!splitLine(line, parsed)) {
                report(lineNumber, "unclosed quote");
                return nullptr;
            }
            if (!handle(parsed, lineNumber)) {
                return nullptr;
            }
        }
        return finish() ? config_ : nullptr;
    }

private:
    bool handle(const FntLine& line, int n) {
        if (line.tag == "common") {
            sawCommon_ = true;
            // The chain stops at the first value that fails, so a refused file is reported once.
            return number(line, "lineHeight", n, config_->lineHeight_) && number(line, "base", n, config_->base_) &&
                   number(line, "scaleW", n, config_->scaleW_) && number(line, "scaleH", n, config_->scaleH_) &&
                   optionalNumber(line, "pages", n, pageCount_, 1);
        }
        if (line.tag == "page") {
            int id = 0;
            if (!number(line, "id", n, id)) return false;
            auto file = line.values.find("file");
            if (file == line.values.end() || file->second.empty()) return report(n, "page without a file");
            // The name comes from the font file, so it is checked before being joined to the
            // folder. The join is plain concatenation: a non-empty folder must bring its own
            // trailing separator.
            if (!FileUtils::isContainedRelativePath(file->second)) {
                return report(n, "page file \"" + file->second + "\" leaves the font's folder");
            }
            if (id < 0 || id > 255 || pages_.count(id) != 0) return report(n, "bad or repeated page id");
            pages_[id] = folder_ + file->second;
            return true;
        }
        if (line.tag == "chars") {
            sawCharCount_ = true;
            return number(line, "count", n, charCount_);
        }
        if (line.tag == "char") {
            return addGlyph(line, n);
        }
        if (line.tag == "kernings") {
            return number(line, "count", n, kerningCount_);
        }
        if (line.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!number(line, "first", n, first) || !number(line, "second", n, second) ||
                !number(line, "amount", n, amount)) {
                return false;
            }
            // A repeated pair overwrites the earlier amount but still counts as a line, since the
            // declared count is compared with lines and not with distinct pairs.
            config_->kernings_[kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
            ++kerningLines_;
            return true;
        }
        return true;  // "info" and unknown tags carry nothing we draw with
    }

    bool addGlyph(const FntLine& line, int n) {
        int id = 0;
        BMFontGlyph g;
        if (!number(line, "id", n, id) || !number(line, "x", n, g.x) || !number(line, "y", n, g.y) ||
            !number(line, "width", n, g.width) || !number(line, "height", n, g.height) ||
            !number(line, "xoffset", n, g.xOffset) || !number(line, "yoffset", n, g.yOffset) ||
            !number(line, "xadvance", n, g.xAdvance) || !optionalNumber(line, "page", n, g.page, 0)) {
            return false;
        }
        if (id < 0 || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0) {
            return report(n, "negative glyph id, position or size");
        }
        // Kept aside because the page count and page size it must fit may still follow. Its line
        // number goes along so that finish() can name the line at fault.
        glyphLines_.push_back({n, static_cast<uint32_t>(id), g});
        return true;
    }

    bool finish() {
        if (!sawCommon_) return report(0, "no \"common\" line");
        if (config_->lineHeight_ <= 0 || config_->scaleW_ <= 0 || config_->scaleH_ <= 0) {
            return report(0, "lineHeight, scaleW and scaleH must be positive");
        }
        if (pageCount_ < 1 || static_cast<int>(pages_.size()) != pageCount_) {
            return report(0, "the page lines do not match \"pages\"");
        }
        // The number of pages already matches, so finding every id from 0 up rules out strays:
        // with pages=2 and ids 0 and 2, id 1 is missing and the file is refused. Pushing in this
        // order makes the index equal the page id.
        for (int id = 0; id < pageCount_; ++id) {
            if (pages_.count(id) == 0) return report(0, "page ids are not 0..pages-1");
            config_->pageFiles_.push_back(pages_[id]);
        }
        if (!sawCharCount_) return report(0, "no \"chars count\" line");
        // A file cut off between two lines still reads well line by line; the count is what gives
        // it away. Repeated ids count here as separate lines, though the last one wins in the
        // table.
        if (static_cast<int>(glyphLines_.size()) != charCount_)
            return report(0, "fewer or more char lines than counted");
        if (kerningCount_ >= 0 && kerningLines_ != kerningCount_)
            return report(0, "kerning lines do not match their count");
        for (const GlyphLine& entry : glyphLines_) {
            const BMFontGlyph& g = entry.glyph;
            if (g.page < 0 || g.page >= pageCount_) return report(entry.line, "glyph on a page that does not exist");
            // Touching the edge is allowed: on a page 256 wide, x 246 with width 10 fits and x 247
            // does not. The sums cannot overflow because number() caps each value at half the int
            // range.
            if (g.x + g.width > config_->scaleW_ || g.y + g.height > config_->scaleH_) {
                return report(entry.line, "glyph lies outside its page");
            }
            config_->glyphs_[entry.id] = g;
        }
        return true;
    }

    // Reads a required decimal value; out is written only on success.
    bool number(const FntLine& line, const char* key, int n, int& out) {
        auto it = line.values.find(key);
        if (it == line.values.end()) {
            return report(n, std::string("\"") + line.tag + "\" without " + key);
        }
        // strtol sets errno on a range error but does not clear it otherwise, so an old ERANGE
        // would condemn a good number.
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(it->second.c_str(), &end, 10);
        // The end check refuses trailing text such as 12px. Empty text needs its own test, because
        // strtol then returns 0 with end already at the terminator.
        if (it->second.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN / 2 || value > INT_MAX / 2) {
            return report(n, std::string("bad number for ") + key + ": \"" + it->second + "\"");
        }
        out = static_cast<int>(value);
        return true;
    }

    bool optionalNumber(const FntLine& line, const char* key, int n, int& out, int fallback) {
        if (line.values.count(key) == 0) {
            out = fallback;
            return true;
        }
        return number(line, key, n, out);
    }

    // Logs why the file is refused; returns false for the caller to pass on.
    bool report(int lineNumber, const std::string& reason) {
        if (lineNumber > 0) {
            log("BMFont: %s:%d: %s", source_.c_str(), lineNumber, reason.c_str());
        } else {
            log("BMFont: %s: %s", source_.c_str(), reason.c_str());
        }
        return false;
    }

    struct GlyphLine {
        int line;
        uint32_t id;
        BMFontGlyph glyph;
    };

    const std::string& folder_;
    const std::string& source_;
    std::shared_ptr<BMFontConfiguration> config_ = std::make_shared<BMFontConfiguration>();
    bool sawCommon_ = false;
    bool sawCharCount_ = false;
    int pageCount_ = 1;
    int charCount_ = 0;
    // -1 means no kernings line was seen, and the kerning lines are then accepted uncounted.
    int kerningCount_ = -1;
    int kerningLines_ = 0;
    std::map<int, std::string> pages_;
    std::vector<GlyphLine> glyphLines_;
};

namespace {
// As a local static the mutex is built on first use, so it is ready even if a font is loaded
// during static initialization.
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> c;
    return c;
}
}  // namespace

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::load(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        return nullptr;
    }
    {
        // Held for the lookup alone, so reading and parsing do not block other threads. Two
        // threads that miss together both parse the file; the later one replaces the entry, and
        // each keeps a valid table through its own pointer.
        std::lock_guard<std::mutex> lock(cacheMutex());
        auto it = cache().find(fullPath);
        if (it != cache().end()) return it->second;
    }
    std::vector<uint8_t> bytes;
    if (!files->readFile(fullPath, bytes)) {
        return nullptr;
    }
    // Page names are relative to the .fnt's own folder.
    auto config = parse(std::string(bytes.begin(), bytes.end()), FileUtils::directoryOf(fullPath), fntFile);
    // Failures are not cached, so the next call tries the file again.
    if (config) {
        std::lock_guard<std::mutex> lock(cacheMutex());
        cache()[fullPath] = config;
    }
    return config;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::parse(const std::string& text,
                                                                      const std::string& folder,
                                                                      const std::string& sourceName) {
    return BMFontParser(folder, sourceName).run(text);
}

// Drops only the cache's own references: tables still held elsewhere live on, and the next load()
// reads the file anew.
void BMFontConfiguration::purgeCache() {
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache().clear();
}

// The result points into this table, so the caller must keep the configuration alive while using
// it.
const BMFontGlyph* BMFontConfiguration::findGlyph(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find(kerningKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
