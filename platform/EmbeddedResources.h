#pragma once
#include <cstddef>
#include <cstdint>

// Where resources have no native home in the module file, they are compiled
// in: a table generated at build time, ended by an entry with a null type.
struct EmbeddedResource {
    const char* type;
    const char* name;
    const uint8_t* data;
    size_t size;
};

extern const EmbeddedResource wispEmbeddedResources[];
