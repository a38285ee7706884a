#pragma once
#include <memory>

class Plug;

// Made by the concrete plug-in, which the module links in; null if it cannot
// be allocated.
std::unique_ptr<Plug> createPlug();
