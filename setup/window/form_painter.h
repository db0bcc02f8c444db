// Draws the whole window from the form, at every turn of the event loop.
#pragma once

#include "setup/window/canvas.h"
#include "setup/window/font_atlas.h"
#include "setup/window/form.h"

namespace vantral {

class FormPainter {
public:
    // Of the form it changes only the scroll positions, which depend on the size of the text.
    FormPainter(SDL_Renderer* renderer, float uiScale, SetupForm& form);

    void DrawSetupWindow();

    [[nodiscard]] const FontAtlas& BodyFont() const { return body_; }

private:
    void DrawCaptions();
    void DrawWidget(const WidgetInfo& info);
    void DrawTextField(const WidgetInfo& info);
    void DrawCheckBox(const WidgetInfo& info);
    void DrawButton(const WidgetInfo& info);
    void DrawDropDown(const WidgetInfo& info);
    void DrawLanguageList();
    void DrawLog();
    void DrawProgress();

    // Centred in the height of the box.
    void DrawLabel(std::string_view text, float x, const Box& box, SDL_Color colour);
    [[nodiscard]] bool IsHovered(const WidgetInfo& info) const;
    [[nodiscard]] SDL_Color TextColour(Widget widget) const;

    SetupForm& form_;
    Canvas canvas_;
    FontAtlas body_;
    FontAtlas title_;
    FontAtlas heading_;
    SdlOwned<SDL_Texture> picture_;
};

}  // namespace vantral
