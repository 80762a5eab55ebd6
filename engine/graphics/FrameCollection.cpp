#include "engine/graphics/FrameCollection.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/system/Assets.h"
#include "engine/graphics/Graphic.h"
#include "engine/core/Trace.h"

namespace flx {

FrameCollection::FrameCollection(std::shared_ptr<Graphic> graphic) : graphic_(std::move(graphic)) {}

namespace {
Frame sparrowFrame(const pugi::xml_node& node) {
    Frame f;
    f.name = node.attribute("name").as_string();
    f.region = {node.attribute("x").as_double(), node.attribute("y").as_double(),
                node.attribute("width").as_double(), node.attribute("height").as_double()};
    f.rotated = std::string_view(node.attribute("rotated").as_string()) == "true";
    if (node.attribute("frameWidth")) {
        f.offset = {-node.attribute("frameX").as_double(), -node.attribute("frameY").as_double()};
        f.sourceSize = {node.attribute("frameWidth").as_double(), node.attribute("frameHeight").as_double()};
    } else {
        f.sourceSize = {f.shownWidth(), f.shownHeight()};
    }
    return f;
}
// Beyond any real texture, and small enough that sums and the conversions to pixels stay exact.
constexpr double largestAtlasNumber = 16777216;

bool usableNumber(double value) { return std::isfinite(value) && std::fabs(value) <= largestAtlasNumber; }

// Atlas files are outside input: a frame whose numbers are not finite and within range, or whose
// sizes are negative, cannot be drawn safely.
bool usableNumbers(const Frame& f) {
    for (const double value : {f.region.x, f.region.y, f.offset.x, f.offset.y})
        if (!usableNumber(value)) return false;
    for (const double size : {f.region.width, f.region.height, f.sourceSize.x, f.sourceSize.y})
        if (!usableNumber(size) || size < 0) return false;
    return true;
}

// A frame list names pixels of the stored picture; a picture stored smaller than it is shown gets
// its frames in shown pixels. Multiplying before dividing keeps every size that comes out whole in
// shown pixels exactly whole (a frame of 565 stored as 423.75 at three quarters is 565 again).
void toShownPixels(Frame& f, const Graphic& graphic) {
    const double w = graphic.width(), h = graphic.height();
    const double pw = graphic.pixelWidth(), ph = graphic.pixelHeight();
    f.region = {f.region.x * w / pw, f.region.y * h / ph, f.region.width * w / pw, f.region.height * h / ph};
    // Offsets and untrimmed sizes run along the frame as shown: a turned frame's width lies along
    // the picture's height.
    const double fx = f.rotated ? h / ph : w / pw, fy = f.rotated ? w / pw : h / ph;
    f.offset = {f.offset.x * fx, f.offset.y * fy};
    f.sourceSize = {f.sourceSize.x * fx, f.sourceSize.y * fy};
}

// Keeps the usable frames, in shown pixels; the others are skipped with one trace line for the
// whole atlas.
void addFrames(FrameCollection& collection, std::vector<Frame> frames) {
    const Graphic& graphic = *collection.graphic();
    const bool storedSmaller = graphic.width() != graphic.pixelWidth() || graphic.height() != graphic.pixelHeight();
    std::size_t skipped = 0;
    std::string firstSkipped;
    for (Frame& f : frames) {
        if (storedSmaller) toShownPixels(f, graphic);
        if (usableNumbers(f)) {
            collection.frames.push_back(std::move(f));
        } else if (skipped++ == 0) {
            firstSkipped = f.name;
        }
    }
    if (skipped > 0)
        FLX_TRACE("atlas for " + collection.graphic()->key() + ": " + std::to_string(skipped) +
                  " frame(s) with unusable numbers skipped, the first \"" + firstSkipped + "\"");
}

// Atlases already parsed, by graphic and XML text: sprites that load the same atlas (every note
// spawned during a song) share one collection while any of them holds it.
std::unordered_map<std::string, std::weak_ptr<FrameCollection>>& parsedAtlases() {
    static std::unordered_map<std::string, std::weak_ptr<FrameCollection>> atlases;
    return atlases;
}

std::string atlasKey(const Graphic& graphic, std::string_view xml) {
    return std::to_string(graphic.id()) + "|" + std::to_string(xml.size()) + "|" +
           std::to_string(std::hash<std::string_view>{}(xml));
}
} // namespace

std::shared_ptr<FrameCollection> FrameCollection::fromSparrow(std::shared_ptr<Graphic> graphic, std::string_view xml) {
    if (!graphic) return nullptr;
    const std::string key = atlasKey(*graphic, xml);
    auto& atlases = parsedAtlases();
    if (auto it = atlases.find(key); it != atlases.end()) {
        if (auto shared = it->second.lock()) return shared;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        FLX_TRACE("unreadable atlas for " + graphic->key());
        return nullptr;
    }
    auto collection = std::make_shared<FrameCollection>(std::move(graphic));
    std::vector<Frame> frames;
    for (const auto& node : doc.child("TextureAtlas").children("SubTexture")) frames.push_back(sparrowFrame(node));
    addFrames(*collection, std::move(frames));
    std::erase_if(atlases, [](const auto& entry) { return entry.second.expired(); });
    atlases[key] = collection;
    return collection;
}

std::shared_ptr<FrameCollection> FrameCollection::fromSparrowAsset(const std::string& imageId, const std::string& xmlId) {
    auto graphic = Graphic::fromAsset(imageId);
    if (!graphic) return nullptr;
    // Held collections of the same pair of ids skip reading the XML file again.
    static std::unordered_map<std::string, std::weak_ptr<FrameCollection>> byIds;
    std::weak_ptr<FrameCollection>& known = byIds[imageId + "|" + xmlId];
    if (auto collection = known.lock(); collection && collection->graphic() == graphic) return collection;
    const auto bytes = Assets::getBytes(xmlId);
    if (!bytes) {
        FLX_TRACE("missing atlas: " + xmlId);
        return nullptr;
    }
    auto collection = fromSparrow(std::move(graphic),
                                  std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    known = collection;
    return collection;
}

std::shared_ptr<FrameCollection> FrameCollection::fromPacker(std::shared_ptr<Graphic> graphic, std::string_view text) {
    if (!graphic) return nullptr;
    auto collection = std::make_shared<FrameCollection>(std::move(graphic));
    std::istringstream lines{std::string(text)};
    std::string line;
    std::vector<Frame> frames;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        Frame f;
        f.name = name;
        std::istringstream numbers(line.substr(eq + 1));
        if (!(numbers >> f.region.x >> f.region.y >> f.region.width >> f.region.height)) continue;
        f.sourceSize = {f.region.width, f.region.height};
        frames.push_back(std::move(f));
    }
    addFrames(*collection, std::move(frames));
    return collection;
}

std::shared_ptr<FrameCollection> FrameCollection::fromCells(std::shared_ptr<Graphic> graphic, int cellWidth,
                                                            int cellHeight) {
    if (!graphic || cellWidth <= 0 || cellHeight <= 0) return nullptr;
    auto collection = std::make_shared<FrameCollection>(graphic);
    const int columns = graphic->width() / cellWidth;
    const int rows = graphic->height() / cellHeight;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Frame f;
            f.name = std::to_string(r * columns + c);
            f.region = {double(c * cellWidth), double(r * cellHeight), double(cellWidth), double(cellHeight)};
            f.sourceSize = {double(cellWidth), double(cellHeight)};
            collection->frames.push_back(std::move(f));
        }
    }
    return collection;
}

std::shared_ptr<FrameCollection> FrameCollection::whole(std::shared_ptr<Graphic> graphic) {
    if (!graphic) return nullptr;
    return fromCells(graphic, graphic->width(), graphic->height());
}

int FrameCollection::indexOf(std::string_view name) const {
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace flx
