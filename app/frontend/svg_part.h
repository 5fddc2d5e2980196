// A rectangle of an SVG's raster, rasterised alone: the picture's root tag is given a view box that
// frames only that rectangle, so the rasteriser fills just its pixels. A picture far larger than
// the screen (an ending's backdrop) is then rasterised only where it shows, and a large one a
// tile at a time, so a tile's surface and its texture exist together only one tile at a time.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <string>

namespace frontend {

// An SVG file's text and the view box of its root tag (its width and height when it has none).
struct SvgDocument {
    std::string text;
    size_t rootBegin = 0, rootEnd = 0;  // the root tag, "<svg" to its ">" (excluded)
    float boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    // Its size in pixels (its width and height, else its view box's); 0 when they have units.
    float width = 0, height = 0;
};
std::optional<SvgDocument> ReadSvg(const std::string& file);

// The pixels [left, left + width) × [top, top + height) of the whole picture rasterised at
// `wholeWidth` × `wholeHeight` pixels, as a surface of `width` × `height` (the caller frees it);
// nullptr when the rasteriser refuses it.
SDL_Surface* RasteriseSvgPart(const SvgDocument& svg, int wholeWidth, int wholeHeight, int left,
                              int top, int width, int height);

// The whole picture as IMG_LoadSizedSVG_RW rasterises it when asked for `askWidth` × `askHeight`
// (one scale on both axes, the smaller, and the size rounded up), a band of `rows` rows from row
// `top` at a time: a large raster is made without a surface of all its pixels. `WholeSize` gives
// that raster's size; false when the picture is not one that can be framed so (a size with units,
// or a view box of another shape than its size).
bool WholeSize(const SvgDocument& svg, int askWidth, int askHeight, int& width, int& height);
SDL_Surface* RasteriseSvgRows(const SvgDocument& svg, int askWidth, int askHeight, int top,
                              int rows);

// Whether every pixel of a 32-bit surface with alpha is fully opaque: such a tile is copied
// without blending, which draws the same pixels for less.
bool Opaque(SDL_Surface* surface);

// The largest rectangle of fully opaque pixels of such a surface (empty when there is none): a
// tile that lets something through only at its edges (a card's rounded corners and shadow) is
// copied without blending inside it.
SDL_Rect OpaqueBox(SDL_Surface* surface);

}  // namespace frontend
