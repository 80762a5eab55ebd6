/*
 * Turns a string into lines of measured text and paints them with SDL_ttf into a graphic that the
 * sprite then shows. Setters that affect line breaks or size go through relayout(), which rebuilds
 * the lines and replaces the graphic when its dimensions change; alignment, border and colour
 * setters only mark the pixels dirty. Painting waits until draw(), so several changes between two
 * draws cost one repaint. With a headless renderer even that is deferred, as a callback stored on
 * the graphic. That callback captures this object, so it is dropped before the graphic is replaced
 * and when the text is destroyed.
 */
#include "engine/graphics/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/G.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Renderer.h"

namespace flx {

namespace {
constexpr int GUTTER = 2;

// A missing face or an empty string measures 0, so layout still works without a font.
int measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Alpha is fixed at opaque here; a translucent border gets its alpha from the surface's alpha
// modulation in renderPixels().
SDL_Color sdlColor(uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb), 255};
}

void blit(SDL_Surface* line, SDL_Surface* target, int x, int y) {
    SDL_Rect at{x, y, line->w, line->h};
    SDL_BlitSurface(line, nullptr, target, &at);
}
} // namespace

Text::Text(double nx, double ny, double fieldWidth, const std::string& text, int size)
    : Sprite(nx, ny), text_(text), fieldWidth_(std::max(fieldWidth, 0.0)), size_(size) {
    relayout();
}

// The graphic is shared and may outlive this object, so a callback holding `this` must not stay on
// it.
Text::~Text() { dropPendingPaint(); }

void Text::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Text::setFieldWidth(double fieldWidth) {
    fieldWidth = std::max(fieldWidth, 0.0);
    if (fieldWidth == fieldWidth_) return;
    fieldWidth_ = fieldWidth;
    relayout();
}

void Text::setSize(int size) {
    if (size == size_) return;
    size_ = size;
    relayout();
}

void Text::setFont(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    relayout();
}

// Alignment only shifts where each line is painted; line breaks and picture size stay valid, so no
// relayout is needed.
void Text::setAlignment(TextAlign alignment) {
    alignment_ = alignment;
    pixelsDirty_ = true;
}

TextAlign Text::alignFromName(const std::string& name) {
    if (name == "center") return TextAlign::CENTER;
    if (name == "right") return TextAlign::RIGHT;
    return TextAlign::LEFT;
}

void Text::setBorderStyle(TextBorderStyle style, uint32_t color, double size) {
    borderStyle_ = style;
    borderColor_ = color;
    borderSize_ = size;
    pixelsDirty_ = true;
}

void Text::setBorderColor(uint32_t color) {
    borderColor_ = color;
    pixelsDirty_ = true;
}

void Text::setBorderSize(double size) {
    borderSize_ = size;
    pixelsDirty_ = true;
}

// Writes the fields directly instead of calling each setter, so the text is laid out once. The
// current border size is passed back in because the format carries none.
Text& Text::setFormat(const std::string& font, int size, uint32_t color, TextAlign alignment,
                      TextBorderStyle borderStyle, uint32_t borderColor) {
    if (!font.empty()) font_ = font;
    size_ = size;
    color_ = color;
    alignment_ = alignment;
    setBorderStyle(borderStyle, borderColor, borderSize_);
    relayout();
    return *this;
}

// The colour is kept opaque: 0x00FF0000 is stored as 0xFFFF0000. Glyphs are painted in it, so a
// change needs new pixels but no new layout.
void Text::setColor(uint32_t argb) {
    color_ = argb | 0xFF000000;
    pixelsDirty_ = true;
}

int Text::textWidth(const std::string& line) const { return measure(FontRegistry::open(font_, size_), line); }

// Greedy wrapping: words join the line while the measured candidate fits, and the word that
// overflows starts the next line. Reading by words collapses runs of spaces to one. A single word
// wider than maxWidth is not split and gets a line to itself.
void Text::wrapParagraph(const std::string& paragraph, int maxWidth) {
    TTF_Font* face = FontRegistry::open(font_, size_);
    std::istringstream words(paragraph);
    std::string word, line;
    bool any = false;
    while (words >> word) {
        any = true;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && measure(face, candidate) > maxWidth) {
            lines_.push_back({line, measure(face, line)});
            line = word;
        } else {
            line = candidate;
        }
    }
    // A blank paragraph has no words but still adds an empty line, which keeps its vertical space.
    if (!line.empty() || !any) lines_.push_back({line, measure(face, line)});
}

void Text::relayout() {
    TTF_Font* face = FontRegistry::open(font_, size_);
    lines_.clear();
    lineHeight_ = face ? TTF_FontHeight(face) : size_;
    // Lines follow each other at the font's ascent plus descent, as in a text field without extra
    // leading. SDL's line skip rounds that sum up and adds the font's line gap: a pixel or more a
    // line, enough to push the last of six 32 px lines placed at y 500 off a 720 px screen.
    lineSkip_ = face ? TTF_FontAscent(face) - TTF_FontDescent(face) : size_;
    if (!text_.empty()) {
        std::istringstream paragraphs(text_);
        std::string paragraph;
        while (std::getline(paragraphs, paragraph)) {
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
            if (fieldWidth_ > 0) {
                wrapParagraph(paragraph, static_cast<int>(fieldWidth_) - 2 * GUTTER);
            } else {
                lines_.push_back({paragraph, measure(face, paragraph)});
            }
        }
        // getline yields nothing after a final newline, so the empty last line is added by hand:
        // "a\n" counts as two lines.
        if (text_.back() == '\n') lines_.push_back({"", 0});
    }

    int textWidth = 0;
    for (const Line& line : lines_) textWidth = std::max(textWidth, line.width);
    const int newWidth = fieldWidth_ > 0 ? static_cast<int>(fieldWidth_) : textWidth + 2 * GUTTER;
    // Only the last line takes the full font height; those before it advance by the skip. With
    // height 33 and skip 32, three lines need 33 + 2 x 32 = 97 px, and the gutters make it 101.
    const int textHeight = lines_.empty() ? 0 : lineHeight_ + (lineCount() - 1) * lineSkip_;
    const int oldHeight = graphic() ? graphic()->height() : 2 * GUTTER;
    const int newHeight = textHeight == 0 ? oldHeight : textHeight + 2 * GUTTER;

    // setFrames() resets animations, hit box and origin, so it runs only when the size really
    // changes. The pending paint must go first, while graphic() still returns the old graphic.
    if (!graphic() || graphic()->width() != newWidth || graphic()->height() != newHeight) {
        dropPendingPaint();
        setFrames(FrameCollection::whole(Graphic::blank(newWidth, newHeight)));
    }
    // Needed even when the graphic is kept, since different text can have the same size.
    pixelsDirty_ = true;
}

// Repaints the whole surface from the lines of the last relayout(). Old pixels are cleared first;
// without a face the picture stays blank.
void Text::renderPixels() {
    pixelsDirty_ = false;
    const auto& target = graphic();
    if (!target) return;
    SDL_Surface* surface = target->surface();
    SDL_FillRect(surface, nullptr, 0);
    TTF_Font* face = FontRegistry::open(font_, size_);
    const int area = fieldWidth_ > 0 ? static_cast<int>(fieldWidth_) - 2 * GUTTER : surface->w - 2 * GUTTER;
    const bool bordered = borderStyle_ != TextBorderStyle::NONE && (borderColor_ >> 24) != 0;
    for (size_t i = 0; i < lines_.size() && face; ++i) {
        const Line& line = lines_[i];
        if (line.text.empty()) continue;
        int lx = GUTTER;
        if (alignment_ == TextAlign::CENTER) lx += (area - line.width) / 2;
        if (alignment_ == TextAlign::RIGHT) lx += area - line.width;
        const int ly = GUTTER + static_cast<int>(i) * lineSkip_;

        if (bordered) {
            SDL_Surface* border = TTF_RenderUTF8_Blended(face, line.text.c_str(), sdlColor(borderColor_));
            if (border) {
                SDL_SetSurfaceBlendMode(border, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceAlphaMod(border, static_cast<Uint8>(borderColor_ >> 24));
                // The border is stamped at growing distances so that a thick one has no gaps. Size
                // 2.5 gives 2 passes of step 1.25, at distances 1 and 3 after rounding; a size
                // below 1 still gets one pass.
                const int passes = std::max(1, static_cast<int>(borderSize_));
                const double step = borderSize_ / passes;
                for (int p = 1; p <= passes; ++p) {
                    const int d = static_cast<int>(std::lround(step * p));
                    if (borderStyle_ == TextBorderStyle::SHADOW) {
                        blit(border, surface, lx + d, ly + d);
                        continue;
                    }
                    // An outline stamps the line at its eight neighbouring positions; the centre
                    // is left to the glyphs painted afterwards.
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            if (dx != 0 || dy != 0) blit(border, surface, lx + dx * d, ly + dy * d);
                        }
                    }
                }
                SDL_FreeSurface(border);
            }
        }
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, line.text.c_str(), sdlColor(color_));
        if (!glyphs) continue;
        // Without a border nothing lies below the line: copy it so its edges keep their colour.
        SDL_SetSurfaceBlendMode(glyphs, bordered ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        blit(glyphs, surface, lx, ly);
        SDL_FreeSurface(glyphs);
    }
    target->markChanged();
}

// A headless frame only records quads: the glyphs are painted if a screenshot asks for them.
void Text::draw() {
    if (pixelsDirty_ && graphic()) {
        if (G::renderer && G::renderer->headless()) {
            // Cleared now so that later draws don't queue the same paint again; the next change
            // sets it anew.
            pixelsDirty_ = false;
            const Graphic* target = graphic().get();
            // The callback reads the text's fields when it runs, and paints only if this sprite
            // still shows the graphic it was queued for.
            graphic()->setPendingPaint([this, target] {
                if (graphic().get() == target) renderPixels();
            });
        } else {
            renderPixels();
        }
    }
    Sprite::draw();
}

void Text::destroy() {
    // Done before the base class teardown, while graphic() still reaches the graphic holding the
    // callback.
    dropPendingPaint();
    Sprite::destroy();
}

void Text::dropPendingPaint() {
    if (graphic()) graphic()->setPendingPaint(nullptr);
}

} // namespace flx
