/*
 * Gives each popup a native window, a GL device and a font. ready, and so every drawing path,
 * depends on all three having been made.
 */
#include "nut/PopupSurface.h"

#include "blit/Exception.h"
#include "blit/Font.h"
#include "blit/GLDevice.h"

namespace WispNUT {

PopupSurface::PopupSurface(platform::PopupWindowEvents& events, platform::PopupKind kind, const std::string& title)
    : popup(platform::PopupWindow::create(events, kind, 1, 1, title)) {
    if (!popup) return;
    try {
        device = new DXBlit::GLDevice(popup->native());
        font = DXBlit::createFont(*device, "VERA", 10);
    } catch (const DXBlit::Exception&) {
        // A GL or font failure leaves the surface not ready, even if the device was made.
        font = nullptr;
    }
}

PopupSurface::~PopupSurface() {
    // The font and its atlas go first, then the device, and the window last.
    if (font) {
        if (font->atlas) font->atlas->release();
        delete font;
    }
    if (device) device->release();
    popup.reset();
}

TextMetrics PopupSurface::metrics() const {
    const DXBlit::Font* f = font;
    // The lambda keeps the font pointer, so the surface must outlive the metrics; without a font
    // the line height is 12.
    return {[f](const std::string& text) { return DXBlit::measureText(f, text.c_str(), -1); },
            f ? f->lineHeight : 12.0f};
}

bool PopupSurface::render(DXBlit::Scene& scene) {
    if (!device) return false;
    try {
        device->render(scene);
        return true;
    } catch (const DXBlit::Exception&) {
        return false;
    }
}

bool PopupSurface::pump(DXBlit::Scene& scene, const bool& open, bool& dirty) {
    popup->pump();
    // dirty is cleared before drawing, so an expose that arrives during the draw asks for another
    // frame.
    if (open && dirty) {
        dirty = false;
        render(scene);
    }
    if (!open) popup->hide();
    return open;
}

}  // namespace WispNUT
