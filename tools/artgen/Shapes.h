#pragma once

#include <cairo.h>

// Path helpers shared by the drawings.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Fills whole pixels: (x, y) and the size are integers, so edges stay crisp.
void fillPixels(cairo_t* cr, int x, int y, int w, int h);
