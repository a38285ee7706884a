/*
 * Serves as the root container of an open editor and as the IPlugData every control calls. Control
 * edits go through the IEditorPlug and into the editor's value copy, and reads come back from that
 * copy and from dataCopy. tick, reached through update and from setValue, takes redraw requests,
 * lets the plug idle and fetches a changed display block. It then either repaints or posts itself
 * to the visuals pool, whose worker calls run. The taskDone semaphore tracks that run, and busy
 * marks a finished run that still awaits its repaint. Textures and fonts are made lazily in draw
 * and dropped in releaseResources.
 */
#include "nut/PlugFrame.h"

#include <memory>

#include "blit/Font.h"
#include "blit/Shader.h"
#include "blit/Texture.h"
#include "nut/IVisual.h"
#include "nut/Menu.h"
#include "nut/IEditorPlug.h"
#include "nut/PlugEditor.h"
#include "nut/SharedImage.h"
#include "platform/Milliseconds.h"
#include "platform/WebAddress.h"

namespace WispNUT {
namespace {

// setValue forces a tick when more than this many milliseconds have passed since the last one, so
// changes made while dragging are handled even between timer ticks.
constexpr uint32_t kTickMilliseconds = 10;
constexpr int32_t kLogoWidth = 90;
constexpr int32_t kLogoHeight = 30;
constexpr const char* kFontName = "Vera";

// The process's pictures; the background is the one the first frame named.
SharedImage backgroundImage;
SharedImage commonImage;
SharedImage knobImage;

enum Command : int32_t { kSaveDefaults = 0, kLoadDefaults = 1, kLoadFactory = 2, kOpenWebSite = 3 };

// A null image, or one with zero width or height, yields no texture; draw then falls back to a
// flat fill or skips the logo.
DXBlit::StaticTexture* textureOf(const Image* image, DXBlit::Device& device) {
    return image && image->width && image->height ? image->makeTexture(device) : nullptr;
}

DXBlit::Font* fontAt(DXBlit::Context& context, float points) {
    try {
        return DXBlit::createFont(context, kFontName, points);
    } catch (...) {
        return nullptr;  // drawn without text
    }
}

template <typename T>
void releaseTexture(T*& texture) {
    if (texture) texture->release();
    texture = nullptr;
}

void deleteFont(DXBlit::Font*& font) {
    if (font) {
        if (font->atlas) font->atlas->release();
        delete font;
    }
    font = nullptr;
}

}  // namespace

PlugFrame::PlugFrame(Container* wrapper, PlugEditor& editor)
    : Container(wrapper, 0, 0, editor.editorDescription().width, editor.editorDescription().height),
      editor(editor),
      plug(editor.plug()),
      description(editor.editorDescription()),
      dataCopy(description.dataSize, 0),
      fetched(description.dataSize, 0) {}

// A semaphore count of 1 means no run is in flight. Acquiring it here blocks until run releases
// it, so the pool use and the children are dropped only once the worker is done.
PlugFrame::~PlugFrame() {
    taskDone.acquire();  // no background run in progress
    releaseVisualsPool(poolUser);
    deleteChildren();
}

void PlugFrame::setEditing(int32_t index, bool begin) {
    if (begin)
        plug.beginEdit(index);
    else
        plug.endEdit(index);
}

// Writing the editor's copy at once lets getValue show the new value on the next paint without
// waiting for the plug's notification.
void PlugFrame::setValue(int32_t index, float value) {
    plug.setValue(index, value);
    editor.setShadow(index, value);
    if (platform::milliseconds() - lastTick > kTickMilliseconds) tick();
}

void PlugFrame::resetToDefault(int32_t index) {
    plug.setValue(index, plug.defaultValue(index));
}

void PlugFrame::getDefaultText(int32_t index, char* text) {
    plug.formatValue(index, plug.defaultValue(index), text);
}

// Maps a step onto the unit range: step 2 of 5 gives 2 / 4 = 0.5, and a single step gives 0.
void PlugFrame::getStepText(int32_t index, int32_t step, int32_t steps, char* text) {
    const double value = steps > 1 ? step / (steps - 1.0) : 0.0;
    plug.formatValue(index, static_cast<float>(value), text);
}

void PlugFrame::startLearn(int32_t index) { plug.startLearning(index); }

void PlugFrame::unlearn(int32_t index) { plug.unlearn(index); }

void PlugFrame::cancelLearn() { plug.cancelLearning(); }

std::optional<ControllerMapping> PlugFrame::getMapping(int32_t index) { return plug.mapping(index); }

bool PlugFrame::isLearning(int32_t index) { return plug.isLearning(index); }

// Offsets at or past dataSize give null, as does any offset when dataSize is 0.
const uint8_t* PlugFrame::getData(uint32_t offset) {
    return offset < dataCopy.size() ? dataCopy.data() + offset : nullptr;
}

float PlugFrame::getValue(int32_t index, char* text) {
    const float value = editor.shadowValue(index);
    if (text) plug.formatValue(index, value, text);
    return value;
}

DXBlit::Texture* PlugFrame::getCommonTexture() { return commonTexture; }

DXBlit::Texture* PlugFrame::getKnobTexture(DXBlit::Context& context) {
    if (!knobTexture) knobTexture = textureOf(knobImage.get("oldKnobs"), context.getDevice());
    return knobTexture;
}

DXBlit::Font* PlugFrame::getFont(int32_t which) {
    if (which == kSmallFont) return smallFont;
    return which == kLargeFont ? largeFont : nullptr;
}

uint32_t PlugFrame::getColour() { return description.colour; }

// Semaphore trace with visuals: the count starts at 1 and the first acquire makes it 0. The
// worker's run releases it to 1, this tick's second acquire makes it 0 and its release makes it 1
// again, so tick waits for the work. busy then stays true. The next tick skips idle and fetch,
// takes and returns the free semaphore, clears busy and repaints the results.
void PlugFrame::tick() {
    lastTick = platform::milliseconds();
    if (editor.takeRedrawRequest()) repaint();
    if (!busy) {
        plug.runIdle();
        if (fetchChangedData()) {
            if (visuals.empty()) {
                repaint();
            } else {
                busy = true;
                taskDone.acquire();
                acquireVisualsPool(poolUser).post(this);
                taskDone.acquire();  // until the worker has run the visuals
                taskDone.release();
            }
        }
    } else if (taskDone.tryAcquire()) {
        busy = false;
        repaint();
        taskDone.release();
    }
    plug.offerChangedValues();
}

// The engine publishes its display after every block; only a block that
// differs from the one shown needs drawing (or the visuals' work).
bool PlugFrame::fetchChangedData() {
    if (dataCopy.empty() || !editor.fetchData(fetched.data())) return false;
    // dataShown makes the first fetched block count even when it matches the zero-filled dataCopy;
    // after that, equal blocks are dropped without a repaint.
    if (dataShown && fetched == dataCopy) return false;
    dataCopy = fetched;
    dataShown = true;
    return true;
}

void PlugFrame::run() {
    for (IVisual* item : visuals) item->work();
    taskDone.release();
}

// Textures and fonts are freed and nulled here, and draw rebuilds any that are missing.
void PlugFrame::releaseResources() {
    releaseTexture(backgroundTexture);
    releaseTexture(commonTexture);
    releaseTexture(knobTexture);
    deleteFont(smallFont);
    deleteFont(largeFont);
    Container::releaseResources();
}

// The logo's hit area is the frame's bottom-right 90 x 30 corner; in a 400 x 300 frame that is x
// from 310 and y from 270.
bool PlugFrame::overLogo(int32_t x, int32_t y) const {
    return x >= static_cast<int32_t>(width) - kLogoWidth && y >= static_cast<int32_t>(height) - kLogoHeight;
}

bool PlugFrame::hitTest(int32_t x, int32_t y) { return overLogo(x, y) || Container::hitTest(x, y); }

bool PlugFrame::mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    // Children get the click first. The menu appears only when no child took the click and it fell
    // on the logo, and it is shown at the frame's bottom-right corner, aligned by its right edge.
    if (Container::mouseDown(x, y, button, mods) || !overLogo(x, y)) return false;
    const std::unique_ptr<Menu> menu(createMenu(this));
    if (!menu) return false;
    menu->addItem("&Save defaults...", kSaveDefaults, true, false);
    menu->addItem("&Load defaults...", kLoadDefaults, true, false);
    menu->addItem("Load &factory defaults...", kLoadFactory, true, false);
    menu->addSeparator();
    menu->addItem("Tonewright on the &web...", kOpenWebSite, true, false);
    menu->show(static_cast<int32_t>(width), static_cast<int32_t>(height), MenuAlign::RightEdge);
    return true;
}

void PlugFrame::menuCommand(int32_t id) {
    const char* caption = plug.productName();
    switch (id) {
        case kSaveDefaults:
            confirm(caption,
                    "Saving new defaults for:\n - parameter values (current values) and presets\n"
                    " - MIDI mappings (current mappings)\n",
                    [this] { plug.saveDefaultsFile(); });
            break;
        case kLoadDefaults:
            // Factory defaults are loaded before the file, so the file's settings are applied over
            // a known base.
            confirm(caption, "Loading default settings and presets.", [this] {
                plug.loadFactoryDefaults();
                plug.loadDefaultsFile();
            });
            break;
        case kLoadFactory:
            confirm(caption, "Loading factor default settings and presets.", [this] { plug.loadFactoryDefaults(); });
            break;
        case kOpenWebSite:
            platform::openWebAddress(kMakerAddress);
            break;
        default:
            break;
    }
}

void PlugFrame::draw(DXBlit::Context& context) {
    DXBlit::Device& device = context.getDevice();
    // The background is looked up only when the description names one. Any texture or font missing
    // at this point, whether on the first draw or after releaseResources, is made now.
    const Image* background = description.backgroundName ? backgroundImage.get(description.backgroundName) : nullptr;
    if (background && !backgroundTexture) backgroundTexture = textureOf(background, device);
    if (!commonTexture) commonTexture = textureOf(commonImage.get("commonTextures"), device);
    if (!smallFont) smallFont = fontAt(context, 8.0f);
    if (!largeFont) largeFont = fontAt(context, 10.0f);

    const auto x = static_cast<float>(absoluteX(this));
    const auto y = static_cast<float>(absoluteY(this));
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (backgroundTexture) {
        DXBlit::Shader shader(context, DXBlit::Blend::Replace, DXBlit::Combine::Texture, backgroundTexture);
        context.drawQuad(DXBlit::Quad(x, y, w, h, 0, 0, static_cast<float>(background->width),
                                      static_cast<float>(background->height), 0xFFFFFFFF));
    } else {
        DXBlit::Shader shader(context, DXBlit::Blend::Replace, DXBlit::Combine::Colour);
        context.drawQuad(DXBlit::Quad(x, y, w, h, 0, 0, 0));
    }
    Container::draw(context);
    // The logo is drawn after the children, so it sits over them, and only when the common texture
    // exists.
    if (commonTexture && showLogo) drawLogo(context);
}

void PlugFrame::drawLogo(DXBlit::Context& context) {
    DXBlit::Shader shader(context, DXBlit::Blend::Premultiplied, DXBlit::Combine::Texture, commonTexture);
    const auto right = static_cast<float>(absoluteX(this) + static_cast<int32_t>(width));
    const auto bottom = static_cast<float>(absoluteY(this) + static_cast<int32_t>(height));
    context.drawQuad(DXBlit::Quad(right - kLogoWidth, bottom - kLogoHeight, kLogoWidth, kLogoHeight, 102, 50,
                                  kLogoWidth, kLogoHeight, 0xFF000000 | description.colour));
}

}  // namespace WispNUT
