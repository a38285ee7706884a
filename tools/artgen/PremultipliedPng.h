#pragma once

#include "Canvas.h"

#include <filesystem>

// Writes the canvas as an 8-bit RGBA PNG (colour type 6, not interlaced)
// keeping cairo's premultiplied samples as they are. No time or text chunks,
// so the same picture always gives the same file.
void writePremultipliedPng(const Canvas& canvas, const std::filesystem::path& path);
