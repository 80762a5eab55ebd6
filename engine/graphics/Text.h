#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"

namespace flx {

enum class TextAlign { LEFT, CENTER, RIGHT };
enum class TextBorderStyle { NONE, SHADOW, OUTLINE };

// A sprite showing text. A field width of 0 fits the text (no wrapping); a larger one wraps words
// inside it. The sprite is 2 px larger than the text on every side; an empty text keeps the height
// it had. width and height are always those of the current text and format.
class Text : public Sprite {
public:
    // With an empty font name the engine's default face is used.
    explicit Text(double x = 0, double y = 0, double fieldWidth = 0, const std::string& text = "", int size = 8);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    double fieldWidth() const { return fieldWidth_; }
    void setFieldWidth(double fieldWidth);
    int size() const { return size_; }
    void setSize(int size);
    const std::string& font() const { return font_; }
    // A family name ("VCR OSD Mono") or a font file ("assets/fonts/vcr.ttf").
    void setFont(const std::string& font);
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment);
    // "left", "center" or "right" (anything else: left).
    static TextAlign alignFromName(const std::string& name);

    TextBorderStyle borderStyle() const { return borderStyle_; }
    uint32_t borderColor() const { return borderColor_; }
    double borderSize() const { return borderSize_; }
    void setBorderStyle(TextBorderStyle style, uint32_t color = 0, double size = 1);
    void setBorderColor(uint32_t color);
    void setBorderSize(double size);

    // An empty font keeps the current one.
    Text& setFormat(const std::string& font = "", int size = 8, uint32_t color = 0xFFFFFFFF,
                    TextAlign alignment = TextAlign::LEFT, TextBorderStyle borderStyle = TextBorderStyle::NONE,
                    uint32_t borderColor = 0);

    // The text's own colour (the picture is not tinted again).
    void setColor(uint32_t argb) override;
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Width in pixels of a single line in this text's font and size (gutters not included); for
    // placing a caret or cutting a line to fit.
    int textWidth(const std::string& line) const;

    void draw() override;
    void destroy() override;

protected:
    uint32_t drawTint() const override { return 0xFFFFFFFF; }

private:
    struct Line {
        std::string text;
        int width = 0;
    };
    // Lays the text out and resizes the picture when its size changes; pixels follow at draw.
    void relayout();
    void renderPixels();
    void dropPendingPaint();
    void wrapParagraph(const std::string& paragraph, int maxWidth);

    std::string text_;
    double fieldWidth_ = 0;
    int size_ = 8;
    std::string font_;
    TextAlign alignment_ = TextAlign::LEFT;
    TextBorderStyle borderStyle_ = TextBorderStyle::NONE;
    uint32_t borderColor_ = 0;
    double borderSize_ = 1;

    std::vector<Line> lines_;
    int lineHeight_ = 0;
    int lineSkip_ = 0;
    bool pixelsDirty_ = true;
};

} // namespace flx
