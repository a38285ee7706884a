/*
 * Builds the VstTimeInfo for each block, always 4/4 at the fixed tempo; the sample and
 * quarter-note positions are filled only while playing and otherwise stay 0.
 */
#include "Transport.h"

#include "MusicalTime.h"

#include <cmath>

VstTimeInfo Transport::at(int64_t frame, bool changed) const {
    VstTimeInfo info{};
    info.sampleRate = sampleRate_;
    info.tempo = bpm_;
    info.timeSigNumerator = 4;
    info.timeSigDenominator = 4;
    info.flags = vst::kVstTempoValid | vst::kVstPpqPosValid | vst::kVstTimeSigValid |
                 vst::kVstBarsValid;
    if (changed) {
        info.flags |= vst::kVstTransportChanged;
    }
    if (playing_) {
        info.flags |= vst::kVstTransportPlaying;
        info.samplePos = static_cast<double>(frame);
        info.ppqPos = musical_time::samplesToQuarters(info.samplePos, bpm_, sampleRate_);
        // The bar starts at the last multiple of four quarters: ppqPos 9.5 gives floor(2.375) * 4
        // = 8.
        info.barStartPos = std::floor(info.ppqPos / 4.0) * 4.0;
    }
    return info;
}
