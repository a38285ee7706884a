#pragma once
#include "host/AEffEditor.h"
#include "plugcore/IPlugView.h"

// The plug-in's editor as a VST 2.4 host sees it: the editor opcodes go to
// the view the plug-in made.
class VstEditor : public AEffEditor {
public:
    explicit VstEditor(IPlugView& view);

    bool getRect(ERect** out) override;
    bool open(void* parentWindow) override { return view.open(parentWindow); }
    void close() override { view.close(); }
    void idle() override { view.idle(); }

private:
    IPlugView& view;
    ERect rect;
};
