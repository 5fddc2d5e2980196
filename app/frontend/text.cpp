#include "app/frontend/text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

#include "engine/log.h"

namespace frontend {

namespace {

constexpr int64_t kKeepFrames = 30;  // a string not drawn for half a second at 60 fps goes
constexpr int kMaxPixelSize = 512;
// A text is a label or a line of help, never a book: what is drawn is bounded whatever a scene or
// a counter holds, so one runaway string cannot stall a frame or fill memory.
constexpr size_t kMaxCharacters = 2000;
constexpr int kMaxLineWidth = 4096;    // pixels of one rendered line
constexpr int kMaxBlockHeight = 4096;  // pixels of all the lines together
const char* const kEllipsis = "\xE2\x80\xA6";

// Byte length of the first `chars` characters of `s` from `from` (UTF-8; a stray byte counts one).
size_t Utf8Bytes(const std::string& s, size_t from, size_t chars) {
    size_t i = from;
    for (; i < s.size() && chars > 0; --chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i - from;
}

// The text cut to kMaxCharacters characters, marked with an ellipsis when cut.
std::string Bounded(const std::string& text) {
    size_t bytes = Utf8Bytes(text, 0, kMaxCharacters);
    if (bytes == text.size()) return text;
    return text.substr(0, bytes) + kEllipsis;
}

// Greedy word wrap at `width` pixels (a word wider than a line is broken), explicit line breaks
// kept; without `wrap` a line is cut at `width`, marked. Every step measures only what fits, so
// the cost is linear in the text. Lines stop at `maxLines`, the last one marked when text was
// left out.
std::vector<std::string> Layout(TTF_Font* font, const std::string& text, int width, bool wrap,
                                size_t maxLines) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size() && lines.size() < maxLines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        size_t at = 0;
        do {
            int extent = 0, count = 0;
            std::string rest = paragraph.substr(at);
            if (TTF_MeasureUTF8(font, rest.c_str(), width, &extent, &count) != 0) count = 0;
            size_t fit = Utf8Bytes(rest, 0, static_cast<size_t>(std::max(count, 1)));
            if (!wrap) {
                if (fit < rest.size()) {  // cut, with room for the mark
                    int mark = 0, h = 0;
                    TTF_SizeUTF8(font, kEllipsis, &mark, &h);
                    if (TTF_MeasureUTF8(font, rest.c_str(), std::max(width - mark, 1), &extent,
                                        &count) != 0)
                        count = 0;
                    fit = Utf8Bytes(rest, 0, static_cast<size_t>(std::max(count, 1)));
                }
                lines.push_back(fit < rest.size() ? rest.substr(0, fit) + kEllipsis : rest);
                break;
            }
            if (fit < rest.size()) {
                size_t space = rest.rfind(' ', fit);
                if (space != std::string::npos && space > 0) fit = space + 1;
            }
            std::string line = rest.substr(0, fit);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
            at += fit;
        } while (at < paragraph.size() && lines.size() < maxLines);
        if (lines.size() == maxLines && (at < paragraph.size() || start <= text.size()))
            lines.back() += kEllipsis;
    }
    return lines;
}

}  // namespace

std::string TextCache::FindFont(const char* pattern) {
    // fontconfig's first answer costs a scan of the system's fonts: ask once per pattern.
    static std::map<std::string, std::string> found;
    if (auto it = found.find(pattern); it != found.end()) return it->second;
    std::string& file = found[pattern];
    if (!FcInit()) return file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return file;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

void TextCache::Start() {
    if (started_) return;
    started_ = true;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        engine::GetLog().Error(std::string("Front end: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    regularFile_ = FindFont("sans-serif");
    boldFile_ = FindFont("sans-serif:bold");
    CloseFontconfig();
    if (regularFile_.empty())
        engine::GetLog().Error(
            "Front end: no sans-serif font found through fontconfig; texts are not drawn");
}

TextCache::~TextCache() {
    for (auto& [key, e] : strings_)
        if (e.t.texture) SDL_DestroyTexture(e.t.texture);
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    // One open font per weight, resized on use: a font per size would keep a file open for every
    // size the window's scale ever asked for.
    TTF_Font*& font = bold ? bold_ : regular_;
    if (!font) {
        const std::string& file = bold && !boldFile_.empty() ? boldFile_ : regularFile_;
        font = TTF_OpenFont(file.c_str(), pixelSize);  // at SDL_ttf's 72 dpi a point is a pixel
        if (!font) {
            engine::GetLog().Error("Front end: cannot open font " + file + ": " + TTF_GetError());
            return nullptr;
        }
        if (bold && (boldFile_.empty() || boldFile_ == regularFile_))
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    return font;
}

void TextCache::Prepare(int pixelSize, bool bold) {
    if (pixelSize > 0 && HasFont()) Font(std::min(pixelSize, kMaxPixelSize), bold);
}

TextTexture TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           TextAlignment align, SDL_Color color) {
    if (text.empty() || pixelSize <= 0 || !HasFont()) return {};
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    color.a = 255;
    const uint32_t rgb =
        static_cast<uint32_t>(color.r) << 16 | static_cast<uint32_t>(color.g) << 8 | color.b;
    const Look look{pixelSize, wrapWidth, bold, align, text, rgb};
    auto it = strings_.find(look);
    if (it != strings_.end()) {
        it->second.lastUsed = frame_;
        return it->second.t;
    }
    TextTexture out;
    std::unique_ptr<RunRaster> runs;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        if (SDL_Surface* surface = Render(font, Bounded(text), wrapWidth, align, color)) {
            // As runs, the pixels the texture would hold (its format is the surface's).
            if (keepRuns_) runs = RunRaster::Encode(surface, SDL_PIXELFORMAT_ARGB8888);
            if (!runs) out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            out.runs = runs.get();
            out.width = surface->w;
            out.height = surface->h;
            SDL_FreeSurface(surface);
            if (out.texture) {
                SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
            }
        }
    }
    const size_t bytes = runs ? runs->bytes()
                         : out.texture
                             ? static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4
                             : 0;
    bytes_ += bytes;
    strings_.emplace(Key{pixelSize, wrapWidth, bold, align, text, rgb},
                     Entry{out, frame_, bytes, std::move(runs)});
    return out;
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, int wrapWidth,
                               TextAlignment align, SDL_Color color) {
    const int lineWidth = wrapWidth > 0 ? std::min(wrapWidth, kMaxLineWidth) : kMaxLineWidth;
    const int skip = std::max(TTF_FontLineSkip(font), 1);
    const size_t maxLines = static_cast<size_t>(std::max(kMaxBlockHeight / skip, 1));
    std::vector<std::string> lines = Layout(font, text, lineWidth, wrapWidth > 0, maxLines);
    if (lines.size() == 1)
        return lines[0].empty() ? nullptr : TTF_RenderUTF8_Blended(font, lines[0].c_str(), color);

    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* r = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), color);
        if (r) width = std::max(width, r->w);
        rendered.push_back(r);
    }
    SDL_Surface* block = nullptr;
    if (width > 0)
        block = SDL_CreateRGBSurfaceWithFormat(0, width, skip * static_cast<int>(lines.size()), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* r = rendered[i];
        if (!r) continue;
        if (block) {
            // Copied as they are: the block is transparent, the glyphs keep their own alpha.
            SDL_SetSurfaceBlendMode(r, SDL_BLENDMODE_NONE);
            int x = align == TextAlignment::Left    ? 0
                    : align == TextAlignment::Right ? width - r->w
                                                    : (width - r->w) / 2;
            SDL_Rect dst{x, skip * static_cast<int>(i), r->w, r->h};
            SDL_BlitSurface(r, nullptr, block, &dst);
        }
        SDL_FreeSurface(r);
    }
    return block;
}

void TextCache::EndFrame() {
    ++frame_;
    // Strings drawn in the frame just ended stay; the others stay for kKeepFrames frames while the
    // budget holds them.
    const int64_t keep = bytes_ > budget_ ? 1 : kKeepFrames;
    for (auto it = strings_.begin(); it != strings_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.t.texture) SDL_DestroyTexture(it->second.t.texture);
            bytes_ -= it->second.bytes;
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
