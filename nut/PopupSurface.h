#pragma once
#include <memory>
#include <string>

#include "nut/MenuModel.h"
#include "platform/PopupWindow.h"

namespace DXBlit {
struct Scene;
struct Font;
struct GLDevice;
}  // namespace DXBlit

namespace WispNUT {

// A popup window with its GL device and the 10 point font, for the menus and
// dialogs. Not ready when there is no display or GL fails.
class PopupSurface {
public:
    PopupSurface(platform::PopupWindowEvents& events, platform::PopupKind kind, const std::string& title);
    ~PopupSurface();
    PopupSurface(const PopupSurface&) = delete;
    PopupSurface& operator=(const PopupSurface&) = delete;

    bool ready() const { return font != nullptr; }
    platform::PopupWindow& window() { return *popup; }
    const DXBlit::Font* textFont() const { return font; }
    TextMetrics metrics() const;
    // Draws one frame; false when drawing failed.
    bool render(DXBlit::Scene& scene);
    // Takes in the window's events (which may close the popup or make it
    // dirty), redraws a dirty popup, hides a closed one; answers `open`.
    bool pump(DXBlit::Scene& scene, const bool& open, bool& dirty);

private:
    std::unique_ptr<platform::PopupWindow> popup;
    DXBlit::GLDevice* device = nullptr;
    DXBlit::Font* font = nullptr;
};

}  // namespace WispNUT
