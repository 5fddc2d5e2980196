#include "app/frontend/svg_part.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace frontend {

namespace {

struct Attribute {
    std::string_view name, quoted;  // the value with its quotes
};

// The attributes of a tag's inside ("<svg" and ">" excluded), in order; values must be quoted.
std::vector<Attribute> Attributes(std::string_view tag) {
    std::vector<Attribute> out;
    size_t i = 0;
    auto space = [&] {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    };
    for (;;) {
        space();
        const size_t name = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != '/' &&
               !std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i == name) break;
        const std::string_view key = tag.substr(name, i - name);
        space();
        if (i >= tag.size() || tag[i] != '=') break;
        ++i;
        space();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) break;
        const size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) break;
        out.push_back({key, tag.substr(i, close + 1 - i)});
        i = close + 1;
    }
    return out;
}

float Number(std::string_view quoted) {
    return std::strtof(std::string(quoted.substr(1, quoted.size() - 2)).c_str(), nullptr);
}

// A length in pixels: a bare number or one in px; 0 for any other unit.
float Pixels(std::string_view quoted) {
    const std::string v(quoted.substr(1, quoted.size() - 2));
    char* end = nullptr;
    const float n = std::strtof(v.c_str(), &end);
    const std::string_view unit(end);
    return unit.empty() || unit == "px" ? n : 0;
}

}  // namespace

std::optional<SvgDocument> ReadSvg(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    SvgDocument svg;
    svg.text = text.str();
    svg.rootBegin = svg.text.find("<svg");
    if (svg.rootBegin == std::string::npos) return std::nullopt;
    svg.rootEnd = svg.text.find('>', svg.rootBegin);
    if (svg.rootEnd == std::string::npos) return std::nullopt;
    const std::string_view tag =
        std::string_view(svg.text).substr(svg.rootBegin + 4, svg.rootEnd - svg.rootBegin - 4);
    float width = 0, height = 0;
    bool box = false, sized = true;
    for (const Attribute& a : Attributes(tag)) {
        if (a.name == "width") width = Number(a.quoted), sized = sized && Pixels(a.quoted) > 0;
        if (a.name == "height") height = Number(a.quoted), sized = sized && Pixels(a.quoted) > 0;
        if (a.name == "viewBox") {
            std::string v(a.quoted.substr(1, a.quoted.size() - 2));
            for (char& c : v)
                if (c == ',') c = ' ';
            box = std::sscanf(v.c_str(), "%f %f %f %f", &svg.boxX, &svg.boxY, &svg.boxWidth,
                              &svg.boxHeight) == 4;
        }
    }
    if (!box) {
        svg.boxX = svg.boxY = 0;
        svg.boxWidth = width;
        svg.boxHeight = height;
    }
    if (!(svg.boxWidth > 0) || !(svg.boxHeight > 0)) return std::nullopt;
    if (sized) {
        svg.width = width > 0 ? width : svg.boxWidth;
        svg.height = height > 0 ? height : svg.boxHeight;
    }
    return svg;
}

namespace {

// The pixels [left, left + width) × [top, top + height) of the picture drawn at `ux` × `uy` units
// of its view box a pixel.
SDL_Surface* RasteriseFramed(const SvgDocument& svg, double ux, double uy, int left, int top,
                             int width, int height) {
    const std::string_view tag =
        std::string_view(svg.text).substr(svg.rootBegin + 4, svg.rootEnd - svg.rootBegin - 4);
    std::string root = "<svg";
    for (const Attribute& a : Attributes(tag)) {
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
            a.name == "preserveAspectRatio")
            continue;
        root += ' ';
        root += a.name;
        root += '=';
        root += a.quoted;
    }
    char framing[200];
    std::snprintf(framing, sizeof framing,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\""
                  " preserveAspectRatio=\"none\"",
                  width, height, svg.boxX + left * ux, svg.boxY + top * uy, width * ux,
                  height * uy);
    root += framing;
    const bool selfClosing = svg.rootEnd > 0 && svg.text[svg.rootEnd - 1] == '/';
    if (selfClosing) root += '/';
    std::string text;
    text.reserve(svg.text.size() + root.size());
    text.append(svg.text, 0, svg.rootBegin);
    text += root;
    text.append(svg.text, svg.rootEnd, std::string::npos);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// The scale IMG_LoadSizedSVG_RW draws the whole picture at, in the same float arithmetic.
float WholeScale(const SvgDocument& svg, int askWidth, int askHeight) {
    return std::min(static_cast<float>(askWidth) / svg.width,
                    static_cast<float>(askHeight) / svg.height);
}

}  // namespace

SDL_Surface* RasteriseSvgPart(const SvgDocument& svg, int wholeWidth, int wholeHeight, int left,
                              int top, int width, int height) {
    if (wholeWidth <= 0 || wholeHeight <= 0 || width <= 0 || height <= 0) return nullptr;
    return RasteriseFramed(svg, svg.boxWidth / wholeWidth, svg.boxHeight / wholeHeight, left, top,
                           width, height);
}

bool WholeSize(const SvgDocument& svg, int askWidth, int askHeight, int& width, int& height) {
    if (!(svg.width > 0) || !(svg.height > 0) || askWidth <= 0 || askHeight <= 0) return false;
    // A view box of another shape is centred in the picture's size: not framed here.
    const double across = svg.width / svg.boxWidth, down = svg.height / svg.boxHeight;
    if (std::fabs(across - down) > 1e-6 * across) return false;
    const float scale = WholeScale(svg, askWidth, askHeight);
    width = static_cast<int>(std::ceil(svg.width * scale));
    height = static_cast<int>(std::ceil(svg.height * scale));
    return width > 0 && height > 0;
}

SDL_Surface* RasteriseSvgRows(const SvgDocument& svg, int askWidth, int askHeight, int top,
                              int rows) {
    int width = 0, height = 0;
    if (!WholeSize(svg, askWidth, askHeight, width, height) || rows <= 0) return nullptr;
    // Pixels per unit of the view box, as the whole raster has them on both axes; the band is
    // framed as a part of a raster of that scale, and stretched to its own size on each axis.
    const double perUnit =
        static_cast<double>(svg.width) / svg.boxWidth * WholeScale(svg, askWidth, askHeight);
    return RasteriseFramed(svg, 1 / perUnit, 1 / perUnit, 0, top, width, rows);
}

bool Opaque(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 ||
        surface->format->Amask == 0)
        return false;
    const Uint32 alpha = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

SDL_Rect OpaqueBox(SDL_Surface* surface) {
    SDL_Rect best{0, 0, 0, 0};
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 ||
        surface->format->Amask == 0)
        return best;
    if (Opaque(surface)) return {0, 0, surface->w, surface->h};  // most tiles: one quick pass
    const Uint32 alpha = surface->format->Amask;
    // Row by row, the opaque run above each column; the largest rectangle standing on the row
    // is found with a stack of rising runs.
    std::vector<int> run(static_cast<size_t>(surface->w) + 1, 0);
    std::vector<int> stack;
    long bestArea = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) run[x] = (row[x] & alpha) == alpha ? run[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= surface->w; ++x) {  // run[w] stays 0: every run ends there
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int height = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(height) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y + 1 - height, x - left, height};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace frontend
