/*
 * Finds an embedded resource by type and name, both compared case-insensitively, in a table that
 * ends at an entry with a null type. It returns the first match's bytes, or nullopt.
 */
#include "platform/ModuleResources.h"

#include <strings.h>

#include "platform/EmbeddedResources.h"

namespace platform {

std::optional<std::span<const uint8_t>> findResource(const char* type, const char* name) {
    for (const EmbeddedResource* r = wispEmbeddedResources; r->type; ++r)
        if (!::strcasecmp(r->type, type) && !::strcasecmp(r->name, name)) return std::span(r->data, r->size);
    return std::nullopt;
}

}  // namespace platform
