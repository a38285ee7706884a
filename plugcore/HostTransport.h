#pragma once

// Where the host's transport stands at the start of a block.
struct HostTransport {
    bool playing = false;
    bool tempoValid = false;
    double tempo = 0.0;
    bool positionValid = false;
    double quarterPosition = 0.0;
    double samplePosition = 0.0;
};
