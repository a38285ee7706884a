#pragma once
#include <cstdint>
#include <vector>

#include "host/AEffEditor.h"
#include "nut/EditorDescription.h"
#include "nut/FrameInterfaces.h"
#include "nut/SpinLock.h"
#include "nut/Winwrapper.h"
#include "plugcore/IParamNotify.h"

class Plug;

namespace WispNUT {

class IEditBuilder;
class PlugFrame;

// The plug-in's editor as the host sees it. It lives as long as the plug-in
// and keeps the editor's copy of every parameter value and the display data
// block the audio thread publishes; the window, frame and controls exist only
// while the editor is open.
class PlugEditVST : public AEffEditor, public IFrameController, public IParamNotify {
public:
    // The plug-in registers the result as its editor.
    PlugEditVST(Plug* plugin, IEditBuilder* builder, const EditorDescription* description);
    ~PlugEditVST() override;

    Plug* getEffect() const { return effect; }
    bool getRect(ERect** out) override;
    bool open(void* hostWindow) override;
    void close() override;
    bool isOpen() const { return frame != nullptr; }
    // Delivers the window's pending events, timer ticks and paints.
    void idle() override;

    bool queryClose() override { return true; }
    // The window is gone (closed, or destroyed with the host's window): forget it.
    void windowClosed() override;

    bool paramChanged(int32_t index, float value) override;
    // Audio thread; never waits. A block not yet fetched is kept.
    bool publishData(const void* data) override;
    void mappingLearned(int32_t index) override;

    // Copies a block published since the last fetch into `out`.
    bool fetchData(uint8_t* out);
    float shadowValue(int32_t index) const;
    void setShadow(int32_t index, float value);
    const EditorDescription& editorDescription() const { return description; }
    PlugFrame* currentFrame() const { return frame; }
    Winwrapper* window() const { return wrapper; }
    // The host's window while open.
    void* parentWindow() const { return systemWindow; }

    // Test seams: how the next open makes its native window and device.
    Winwrapper::WindowFactory windowFactory = &platform::ChildWindow::create;
    Winwrapper::DeviceFactory deviceFactory = &Winwrapper::makeGLDevice;

private:
    Plug* effect;
    void* systemWindow = nullptr;
    const EditorDescription& description;
    IEditBuilder* builder;
    PlugFrame* frame = nullptr;     // owned by the window
    Winwrapper* wrapper = nullptr;  // deletes itself with its window
    SpinLock lock;
    bool consumed = false;  // guarded by lock
    std::vector<uint8_t> dataBlock;
    ERect rect;
    std::vector<float> shadow;
};

}  // namespace WispNUT
