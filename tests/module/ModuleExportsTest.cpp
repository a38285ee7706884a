// The built module as a host sees it: loaded from disk, entered through
// either exported name, and hiding everything else.
#include <gtest/gtest.h>

#include <string>

#include "TestHost.h"
#include "platform/SharedLibrary.h"

namespace {

// Each test opens the built module from WISP_MODULE_PATH and stops with the loader's error if that
// fails.
struct Module : ::testing::Test {
    SharedLibrary library;
    void SetUp() override { ASSERT_TRUE(library.open(WISP_MODULE_PATH)) << library.error(); }
};

}  // namespace

// Through either name, the effect must play. With the transport running and the 32 parameters from
// index 12 set to 1, two held notes give exactly two note events in a 512-frame block.
TEST_F(Module, BothEntryNamesMakeAWorkingEffect) {
    for (const char* name : {"VSTPluginMain", "main"}) {
        auto entry = reinterpret_cast<VstPluginMainProc>(library.symbol(name));
        ASSERT_NE(entry, nullptr) << name;
        TestHost host(entry);
        EXPECT_EQ(host.effect()->magic, vst::kEffectMagic);
        EXPECT_EQ(host.dispatchText(vst::effGetEffectName), "Wisp Arp") << name;
        host.start(44100.0f, 512);
        host.play(120.0);
        for (int slot = 0; slot < 32; ++slot) host.setParam(12 + slot, 1.0f);
        host.noteOn(0, 60);
        host.noteOn(0, 64);
        host.process(512);
        EXPECT_EQ(host.notesOnly().size(), 2u) << name;
        EXPECT_EQ(host.close(), 1);
    }
}

// None of these internal symbols may resolve from outside the module.
TEST_F(Module, OnlyTheEntryPointsAreExported) {
    for (const char* hidden : {"_Z13vstPluginMainPFlP7AEffectiilPvfE", "_ZN4Plug10setProgramEi", "_ZN3ArpC1EPFlP7AEffectiilPvfE",
                               "_ZNSt6vectorIdSaIdEE17_M_default_appendEm"})
        EXPECT_EQ(library.symbol(hidden), nullptr) << hidden;
}

// Edits to the first instance's parameter 2 and program name leave the second at 0.5 and "Init 1".
// After the first closes, the second still reads its parameter names.
TEST_F(Module, InstancesAreIndependent) {
    auto entry = reinterpret_cast<VstPluginMainProc>(library.symbol("VSTPluginMain"));
    TestHost first(entry);
    TestHost second(entry);
    first.setParam(2, 0.25f);
    first.dispatch(vst::effSetProgramName, 0, 0, const_cast<char*>("First"));
    EXPECT_EQ(second.param(2), 0.5f);
    EXPECT_EQ(second.dispatchText(vst::effGetProgramName), "Init 1");
    first.close();
    EXPECT_EQ(second.dispatchText(vst::effGetParamName, 12), "seq0") << "the shared name table outlives one instance";
}
