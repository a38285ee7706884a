#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "nut/EditorDescription.h"
#include "nut/FrameInterfaces.h"
#include "nut/SpinLock.h"
#include "nut/Winwrapper.h"

namespace WispNUT {

class IEditBuilder;
class IEditorPlug;
class PlugFrame;

// The plug-in's editor. It lives as long as the plug-in and keeps the
// editor's copy of every parameter value and the display data block the
// audio thread publishes; the window, frame and controls exist only while
// the editor is open. A plug-in format's adapter routes the host's editor
// calls and the plug-in's notifications to it.
class PlugEditor : public IFrameController {
public:
    PlugEditor(IEditorPlug& plug, IEditBuilder* builder, const EditorDescription* description);
    ~PlugEditor() override;

    IEditorPlug& plug() const { return editedPlug; }
    bool open(void* hostWindow);
    void close();
    bool isOpen() const { return frame != nullptr; }
    // Delivers the window's pending events, timer ticks and paints.
    void idle();

    bool queryClose() override { return true; }
    // The window is gone (closed, or destroyed with the host's window): forget it.
    void windowClosed() override;

    // A value for the editor's copy; false when busy, to be offered again.
    bool paramChanged(int32_t index, float value);
    // Audio thread; never waits. A block not yet fetched is kept.
    bool publishData(const void* data);
    // Audio thread; asks the editor to draw the learn's end.
    void mappingLearned(int32_t index);
    // Any thread; the next tick asks the window for a new frame.
    void requestRedraw() { redrawRequested.store(true, std::memory_order_release); }
    // Whether something asked for a new frame since the last call.
    bool takeRedrawRequest() { return redrawRequested.exchange(false, std::memory_order_acquire); }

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
    IEditorPlug& editedPlug;
    void* systemWindow = nullptr;
    const EditorDescription& description;
    IEditBuilder* builder;
    PlugFrame* frame = nullptr;     // owned by the window
    Winwrapper* wrapper = nullptr;  // deletes itself with its window
    SpinLock lock;
    bool consumed = false;  // guarded by lock
    std::vector<uint8_t> dataBlock;
    std::vector<float> shadow;
    std::atomic<bool> redrawRequested{false};
};

}  // namespace WispNUT
