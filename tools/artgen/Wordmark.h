#pragma once

#include <cairo.h>

#include <string_view>

// Strokes capitals of a small monoline alphabet (the letters of the maker's
// name) on the pixel grid: one-pixel strokes, caps 7 pixels high with the top
// row at `top`, letters starting at the whole pixel `left`, two pixels apart.
// Returns the width in pixels. Our own strokes, so no system font can change
// the picture.
int strokeWordmark(cairo_t* cr, std::string_view text, int left, int top);
