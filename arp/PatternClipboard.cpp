#include "arp/PatternClipboard.h"

namespace {
// Made when the module is loaded, before any instance exists.
PatternClipboard clipboard;
}  // namespace

PatternClipboard& PatternClipboard::shared() { return clipboard; }
