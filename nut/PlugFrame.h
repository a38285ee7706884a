#pragma once
#include <cstdint>
#include <vector>

#include "core/Semaphore.h"
#include "core/ThreadTask.h"
#include "nut/Container.h"
#include "nut/FrameInterfaces.h"
#include "nut/IPlugData.h"
#include "nut/VisualsPool.h"

namespace DXBlit {
class StaticTexture;
}

namespace WispNUT {

class IEditorPlug;
class PlugEditor;
struct EditorDescription;

// The root of the plug-in's controls: draws the background and the maker's
// logo, runs the tick that brings parameter changes and display data to the
// controls, answers their IPlugData calls, owns the shared textures and
// fonts, and offers the defaults menu on the logo.
class PlugFrame : public Container, public IPlugData, public ITimerController, public CoreWisp::ThreadTask {
public:
    static constexpr const char* kMakerAddress = "https://tonewright.example/wisp-arp";

    PlugFrame(Container* wrapper, PlugEditor& editor);
    // Waits for a background run to end first.
    ~PlugFrame() override;

    void setEditing(int32_t index, bool begin) override;
    void setValue(int32_t index, float value) override;
    void resetToDefault(int32_t index) override;
    void getDefaultText(int32_t index, char* text) override;
    void getStepText(int32_t index, int32_t step, int32_t steps, char* text) override;
    void startLearn(int32_t index) override;
    void unlearn(int32_t index) override;
    void cancelLearn() override;
    std::optional<ControllerMapping> getMapping(int32_t index) override;
    bool isLearning(int32_t index) override;
    const uint8_t* getData(uint32_t offset) override;
    void update() override { tick(); }
    void addVisual(IVisual* item) override { visuals.push_back(item); }
    float getValue(int32_t index, char* text) override;
    DXBlit::Texture* getCommonTexture() override;
    DXBlit::Texture* getKnobTexture(DXBlit::Context& context) override;
    DXBlit::Font* getFont(int32_t which) override;
    uint32_t getColour() override;

    void tick() override;
    // On the pool's worker: every visual's work, then the run is done.
    void run() override;

    void releaseResources() override;
    // Hit over a child and over the logo, which the frame itself answers.
    bool hitTest(int32_t x, int32_t y) override;
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    void menuCommand(int32_t id) override;
    void draw(DXBlit::Context& context) override;

    bool showLogo = true;

private:
    void drawLogo(DXBlit::Context& context);
    bool overLogo(int32_t x, int32_t y) const;
    // Takes a published display block; true when it changed what is shown.
    bool fetchChangedData();

    PlugEditor& editor;
    IEditorPlug& plug;
    const EditorDescription& description;
    std::vector<uint8_t> dataCopy;
    std::vector<uint8_t> fetched;
    bool dataShown = false;
    std::vector<IVisual*> visuals;  // not owned
    VisualsPoolUser poolUser;
    CoreWisp::Semaphore taskDone{1};
    uint32_t lastTick = 0;
    bool busy = false;
    DXBlit::StaticTexture* backgroundTexture = nullptr;
    DXBlit::StaticTexture* commonTexture = nullptr;
    DXBlit::StaticTexture* knobTexture = nullptr;
    DXBlit::Font* smallFont = nullptr;
    DXBlit::Font* largeFont = nullptr;
};

}  // namespace WispNUT
