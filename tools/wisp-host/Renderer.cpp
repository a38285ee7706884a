#include "Renderer.h"

#include "VstEventList.h"
#include "VstHost.h"
#include "VstPlugin.h"

#include <algorithm>

namespace {

// One float buffer per channel plus the pointer array process() takes.
class AudioBuffers {
public:
    AudioBuffers(int32_t channels, int32_t frames)
        : data_(static_cast<size_t>(std::max(channels, 0)) * frames, 0.0f),
          pointers_(std::max(channels, 1), nullptr) {
        for (int32_t c = 0; c < channels; ++c) {
            pointers_[c] = data_.data() + static_cast<size_t>(c) * frames;
        }
    }
    float** get() { return pointers_.data(); }
    void silence() { std::fill(data_.begin(), data_.end(), 0.0f); }

private:
    std::vector<float> data_;
    std::vector<float*> pointers_;
};

}  // namespace

Renderer::Renderer(VstPlugin& plugin, VstHost& host, const Transport& transport,
                   int32_t blockSize)
    : plugin_(plugin), host_(host), transport_(transport), blockSize_(blockSize) {}

int64_t Renderer::run(const std::vector<TimedMessage>& input, int64_t frames) {
    AEffect& effect = plugin_.effect();
    AudioBuffers inputs(effect.numInputs, blockSize_);
    AudioBuffers outputs(effect.numOutputs, blockSize_);
    VstEventList events;
    auto next = input.begin();
    int64_t start = 0;
    for (; start < frames; start += blockSize_) {
        host_.setBlockStart(start);
        host_.setTimeInfo(transport_.at(start, start == 0));
        events.clear();
        for (; next != input.end() && next->time < start + blockSize_; ++next) {
            events.add(next->message, static_cast<int32_t>(std::max<int64_t>(0, next->time - start)));
        }
        if (events.size() > 0) {
            plugin_.processEvents(*events.get());
        }
        // Plug-ins may write into their inputs and process() adds to outputs.
        inputs.silence();
        outputs.silence();
        plugin_.process(inputs.get(), outputs.get(), blockSize_);
    }
    // Whatever the plug-in sends after the last block lands at its end.
    host_.setBlockStart(start);
    return start;
}
