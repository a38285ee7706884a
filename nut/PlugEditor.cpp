/*
 * Holds the format-independent editor state for an IEditorPlug: a copy of every parameter value, a
 * display data block and a redraw flag. On open it adds a Winwrapper window holding a PlugFrame
 * that the builder fills. A spin lock guards open, close and the data hand-off; open, close and
 * fetchData wait for it, while paramChanged and publishData only try it and report false when it
 * is busy. Published blocks reach fetchData through the consumed flag, and the redraw flag is an
 * atomic that any thread may set.
 */
#include "nut/PlugEditor.h"

#include <cstring>

#include "nut/IEditBuilder.h"
#include "nut/IEditorPlug.h"
#include "nut/PlugFrame.h"

namespace WispNUT {

PlugEditor::PlugEditor(IEditorPlug& plug, IEditBuilder* builder, const EditorDescription* description)
    : editedPlug(plug),
      description(*description),
      builder(builder),
      dataBlock(description->dataSize, 0),
      shadow(description->paramCount) {
    for (uint32_t i = 0; i < shadow.size(); ++i) shadow[i] = editedPlug.value(static_cast<int32_t>(i));
    editedPlug.forgetShownValues();  // the first tick reports every parameter
}

PlugEditor::~PlugEditor() {
    if (isOpen()) close();
}

bool PlugEditor::open(void* hostWindow) {
    lock.take();
    if (!frame) {
        auto* root = new Winwrapper(this, 0, 0, description.width, description.height,
                                    reinterpret_cast<uintptr_t>(hostWindow), windowFactory, deviceFactory);
        // No window (a parent that is no window, no display): refused.
        if (!root->nativeWindow()) {
            delete root;
            lock.release();
            return false;
        }
        // systemWindow is set only after the native window exists, so a refused open leaves
        // parentWindow null.
        systemWindow = hostWindow;
        auto* made = new PlugFrame(root, *this);
        if (builder) builder->build(made);
        root->setTimer(made);
        wrapper = root;
        frame = made;
    }
    lock.release();
    return true;
}

void PlugEditor::close() {
    lock.take();
    if (frame) {
        Winwrapper* root = wrapper;
        root->detachController();
        root->releaseResources();
        frame = nullptr;
        wrapper = nullptr;
        if (platform::ChildWindow* native = root->nativeWindow())
            native->destroy();  // deletes the root and the control tree, at once or when its handlers return
        else
            delete root;
        systemWindow = nullptr;
    }
    lock.release();
}

void PlugEditor::idle() {
    if (wrapper && wrapper->nativeWindow()) wrapper->nativeWindow()->pump();
}

// There is no lock and no delete here: the window deletes itself along with the frame, so only the
// pointers are dropped.
void PlugEditor::windowClosed() {
    frame = nullptr;
    wrapper = nullptr;
    systemWindow = nullptr;
}

bool PlugEditor::paramChanged(int32_t index, float value) {
    if (!lock.tryTake()) return false;
    setShadow(index, value);
    if (frame) frame->repaint();
    lock.release();
    return true;
}

bool PlugEditor::publishData(const void* data) {
    if (!lock.tryTake()) return false;
    // While consumed is still false, the earlier block is kept and the call still returns true;
    // only a busy lock yields false.
    if (consumed && !dataBlock.empty()) {
        std::memcpy(dataBlock.data(), data, dataBlock.size());
        consumed = false;
    }
    lock.release();
    return true;
}

void PlugEditor::mappingLearned(int32_t) {
    // The redraw request is set whether or not the lock was free; PlugFrame's next tick takes it
    // and repaints.
    if (lock.tryTake()) lock.release();
    requestRedraw();
}

bool PlugEditor::fetchData(uint8_t* out) {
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

// Out-of-range indexes read 0 here and are ignored by setShadow, so a bad index from a control
// never reaches past the copy.
float PlugEditor::shadowValue(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < shadow.size() ? shadow[index] : 0.0f;
}

void PlugEditor::setShadow(int32_t index, float value) {
    if (index >= 0 && static_cast<size_t>(index) < shadow.size()) shadow[index] = value;
}

}  // namespace WispNUT
