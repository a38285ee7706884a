/*
 * Drives a plug-in through fixed-size blocks. For each block it tells the host the start frame and
 * time info, hands over the input events due within it, clears both audio buffers and calls
 * process.
 */
#include "Renderer.h"

#include "VstEventList.h"
#include "VstHost.h"
#include "VstPlugin.h"

#include <algorithm>

AudioBuffers::AudioBuffers(int32_t channels, int32_t frames)
    : data_(static_cast<size_t>(std::max(channels, 0)) * frames, 0.0f), pointers_(std::max(channels, 1), nullptr) {
    for (int32_t c = 0; c < channels; ++c) pointers_[c] = data_.data() + static_cast<size_t>(c) * frames;
}

void AudioBuffers::silence() { std::fill(data_.begin(), data_.end(), 0.0f); }

Renderer::Renderer(VstPlugin& plugin, VstHost& host, const Transport& transport,
                   int32_t blockSize)
    : plugin_(plugin),
      host_(host),
      transport_(transport),
      blockSize_(blockSize),
      inputs_(plugin.effect().numInputs, blockSize),
      outputs_(plugin.effect().numOutputs, blockSize) {}

void Renderer::renderBlock(int64_t start, std::vector<TimedMessage>::const_iterator& next,
                           std::vector<TimedMessage>::const_iterator end) {
    host_.setBlockStart(start);
    // Transport-changed is flagged only on the block at frame 0.
    host_.setTimeInfo(transport_.at(start, start == 0));
    events_.clear();
    for (; next != end && next->time < start + blockSize_; ++next) {
        // An event timed before the block start is clamped to offset 0.
        events_.add(next->message, static_cast<int32_t>(std::max<int64_t>(0, next->time - start)));
    }
    if (events_.size() > 0) {
        plugin_.processEvents(*events_.get());
    }
    // Plug-ins may write into their inputs and process() adds to outputs.
    inputs_.silence();
    outputs_.silence();
    plugin_.process(inputs_.get(), outputs_.get(), blockSize_);
}

int64_t Renderer::run(const std::vector<TimedMessage>& input, int64_t frames) {
    auto next = input.begin();
    int64_t start = 0;
    // Blocks run while start < frames: 1000 frames at 256 per block render four blocks and return
    // 1024, and 0 frames render none.
    for (; start < frames; start += blockSize_) renderBlock(start, next, input.end());
    // Whatever the plug-in sends after the last block lands at its end.
    host_.setBlockStart(start);
    return start;
}
