/*
 * Lets a unique_ptr own an smf_t and free it with smf_delete.
 */
#pragma once

#include <smf.h>

#include <memory>

// Owns an smf_t.
struct SmfDeleter {
    void operator()(smf_t* smf) const { smf_delete(smf); }
};
using SmfFile = std::unique_ptr<smf_t, SmfDeleter>;
