#pragma once
#include "host/AEffEditor.h"
#include "nut/PlugEditor.h"
#include "plugcore/IParamNotify.h"
#include "plugedit/PlugAccess.h"

class Plug;

// The plug-in's editor as a VST 2.4 host sees it: the host's editor calls and
// the plug-in's notifications go to the toolkit's editor, whose calls go to
// the plug-in through PlugAccess.
class PlugEditVST : public AEffEditor, public IParamNotify {
public:
    PlugEditVST(Plug& plug, WispNUT::IEditBuilder* builder, const WispNUT::EditorDescription* description);

    WispNUT::PlugEditor& editor() { return plugEditor; }

    bool getRect(ERect** out) override;
    bool open(void* hostWindow) override;
    void close() override { plugEditor.close(); }
    void idle() override { plugEditor.idle(); }

    bool paramChanged(int32_t index, float value) override { return plugEditor.paramChanged(index, value); }
    bool publishData(const void* data) override { return plugEditor.publishData(data); }
    void mappingLearned(int32_t index) override { plugEditor.mappingLearned(index); }
    void namesChanged() override { plugEditor.requestRedraw(); }

private:
    PlugAccess access;
    WispNUT::PlugEditor plugEditor;
    ERect rect;
};
