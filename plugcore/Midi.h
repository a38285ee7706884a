#pragma once

// The MIDI 1.0 bytes the plug-in reads and sends.
namespace Midi {

// Channel message statuses; the channel is the low four bits.
constexpr int kStatusMask = 0xF0;
constexpr int kNoteOff = 0x80;
constexpr int kNoteOn = 0x90;
constexpr int kControlChange = 0xB0;
constexpr int kProgramChange = 0xC0;

constexpr int kNoteCount = 128;

// Controller numbers.
namespace Controller {
constexpr int kBankSelect = 0;
constexpr int kDataEntry = 6;
// 32 to 63: the low bytes of controllers 0 to 31.
constexpr int kFirstLsb = 32;
constexpr int kDataEntryLsb = 38;
constexpr int kLastLsb = 63;
constexpr int kSustain = 64;
constexpr int kDataIncrement = 96;
constexpr int kDataDecrement = 97;
constexpr int kNrpnLsb = 98;
constexpr int kNrpnMsb = 99;
constexpr int kRpnLsb = 100;
constexpr int kRpnMsb = 101;
// 120 to 127: the channel mode messages.
constexpr int kAllSoundOff = 120;
constexpr int kResetAllControllers = 121;
constexpr int kLocalControl = 122;
constexpr int kAllNotesOff = 123;  // then omni off, omni on, mono and poly, which end all notes too

// A switch controller (the sustain pedal) is on from this value.
constexpr int kSwitchOn = 64;
}  // namespace Controller

}  // namespace Midi
