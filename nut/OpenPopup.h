#pragma once

namespace WispNUT {

// A menu or dialog open beside an editor window. Nothing waits for it: the
// window's pump drives it until it closes, then takes it out of the window
// and lets it deliver what the user chose. A window that closes first drops
// it undelivered.
class OpenPopup {
public:
    virtual ~OpenPopup() = default;
    // Takes in the popup's events and draws it; false once it has closed.
    virtual bool pump() = 0;
    // Once closed: hands the choice or answer, if any, to whoever waits for it.
    virtual void finish() = 0;
};

}  // namespace WispNUT
