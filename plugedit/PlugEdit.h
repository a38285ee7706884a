#pragma once
#include "nut/PlugEditor.h"
#include "plugcore/IPlugView.h"
#include "plugedit/PlugAccess.h"

class Plug;

// The plug-in's editor as the plug base owns it: the host's editor calls and
// the plug-in's notifications go to the toolkit's editor, whose calls go to
// the plug-in through PlugAccess.
class PlugEdit : public IPlugView {
public:
    PlugEdit(Plug& plug, WispNUT::IEditBuilder* builder, const WispNUT::EditorDescription* description);

    WispNUT::PlugEditor& editor() { return plugEditor; }

    int32_t width() const override { return viewWidth; }
    int32_t height() const override { return viewHeight; }
    bool open(void* hostWindow) override { return plugEditor.open(hostWindow); }
    void close() override { plugEditor.close(); }
    void idle() override { plugEditor.idle(); }

    bool paramChanged(int32_t index, float value) override { return plugEditor.paramChanged(index, value); }
    bool publishData(const void* data) override { return plugEditor.publishData(data); }
    void mappingLearned(int32_t index) override { plugEditor.mappingLearned(index); }
    void namesChanged() override { plugEditor.requestRedraw(); }

private:
    PlugAccess access;
    WispNUT::PlugEditor plugEditor;
    int32_t viewWidth;
    int32_t viewHeight;
};
