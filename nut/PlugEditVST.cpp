/*
 * Acts as the host-facing editor for a Plug. It keeps a copy of every parameter value and a
 * display data block, and on open builds a Winwrapper window with a PlugFrame inside it. One spin
 * lock guards the window's setup and teardown and the data hand-off: open, close and fetchData
 * wait for it, while paramChanged and publishData only try it and return false when it is held.
 * Blocks pass from publishData to fetchData through the consumed flag, so each published block is
 * copied out at most once.
 */
#include "nut/PlugEditVST.h"

#include <cstring>

#include "nut/IEditBuilder.h"
#include "nut/PlugFrame.h"
#include "plugcore/Plug.h"

namespace WispNUT {

// ERect holds top, left, bottom, right, so a 400 x 300 description gives bottom 300 and right 400.
PlugEditVST::PlugEditVST(Plug* plugin, IEditBuilder* builder, const EditorDescription* description)
    : effect(plugin),
      description(*description),
      builder(builder),
      dataBlock(description->dataSize, 0),
      rect{0, 0, static_cast<int16_t>(description->height), static_cast<int16_t>(description->width)},
      shadow(description->paramCount) {
    for (uint32_t i = 0; i < shadow.size(); ++i) shadow[i] = effect->getParameter(static_cast<int32_t>(i));
    effect->forgetShownValues();  // the first tick reports every parameter
}

PlugEditVST::~PlugEditVST() {
    if (isOpen()) close();
}

bool PlugEditVST::getRect(ERect** out) {
    *out = &rect;
    return true;
}

// The lock is held while the window and frame are built, so paramChanged and publishData back off
// instead of reaching a half-built frame. A second open while already open changes nothing.
bool PlugEditVST::open(void* hostWindow) {
    lock.take();
    if (!frame) {
        systemWindow = hostWindow;
        auto* root = new Winwrapper(this, 0, 0, description.width, description.height,
                                    reinterpret_cast<uintptr_t>(hostWindow), windowFactory, deviceFactory);
        auto* made = new PlugFrame(root, *this);
        if (builder) builder->build(made);
        root->setTimer(made);
        wrapper = root;
        frame = made;
    }
    lock.release();
    return true;
}

void PlugEditVST::close() {
    lock.take();
    if (frame) {
        Winwrapper* root = wrapper;
        root->detachController();
        root->releaseResources();
        frame = nullptr;
        wrapper = nullptr;
        // Both pointers are cleared before destroy, because destroy may delete the root at once or
        // only after its handlers return.
        if (platform::ChildWindow* native = root->nativeWindow())
            native->destroy();  // deletes the root and the control tree, at once or when its handlers return
        else
            delete root;
        systemWindow = nullptr;
    }
    lock.release();
}

void PlugEditVST::idle() {
    if (wrapper && wrapper->nativeWindow()) wrapper->nativeWindow()->pump();
}

void PlugEditVST::windowClosed() {
    frame = nullptr;
    wrapper = nullptr;
    systemWindow = nullptr;
}

bool PlugEditVST::paramChanged(int32_t index, float value) {
    if (!lock.tryTake()) return false;
    setShadow(index, value);
    if (frame) frame->repaint();
    lock.release();
    return true;
}

bool PlugEditVST::publishData(const void* data) {
    if (!lock.tryTake()) return false;
    // consumed starts false, so nothing is copied in until the first fetch. That fetch returns the
    // zero-filled block and sets consumed, and later publishes then replace it.
    if (consumed && !dataBlock.empty()) {
        std::memcpy(dataBlock.data(), data, dataBlock.size());
        consumed = false;
    }
    lock.release();
    return true;
}

void PlugEditVST::mappingLearned(int32_t) {
    if (lock.tryTake()) lock.release();
}

bool PlugEditVST::fetchData(uint8_t* out) {
    if (dataBlock.empty()) return false;
    lock.take();
    const bool fresh = !consumed;
    if (fresh) {
        std::memcpy(out, dataBlock.data(), dataBlock.size());
        consumed = true;
    }
    lock.release();
    return fresh;
}

float PlugEditVST::shadowValue(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < shadow.size() ? shadow[index] : 0.0f;
}

void PlugEditVST::setShadow(int32_t index, float value) {
    if (index >= 0 && static_cast<size_t>(index) < shadow.size()) shadow[index] = value;
}

}  // namespace WispNUT
