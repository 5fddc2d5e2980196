#include "app/frontend/text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/log.h"

namespace frontend {

namespace {

constexpr int64_t kKeepFrames = 30;  // a string not drawn for half a second at 60 fps goes
constexpr int kMaxPixelSize = 512;

}  // namespace

std::string TextCache::FindFont(const char* pattern) {
    std::string file;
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

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        engine::GetLog().Error(std::string("Front end: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    regularFile_ = FindFont("sans-serif");
    boldFile_ = FindFont("sans-serif:bold");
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

TextTexture TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           TextAlignment align) {
    if (!HasFont() || text.empty() || pixelSize <= 0) return {};
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) +
                      "/" + std::to_string(static_cast<int>(align)) + "/" + text;
    auto it = strings_.find(key);
    if (it != strings_.end()) {
        it->second.lastUsed = frame_;
        return it->second.t;
    }
    TextTexture out;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        SDL_Color white{255, 255, 255, 255};
        int w = 0, h = 0;
        bool oneLine =
            text.find('\n') == std::string::npos &&
            (wrapWidth <= 0 || (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= wrapWidth));
        SDL_Surface* surface = nullptr;
        if (oneLine) {
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        } else {
            TTF_SetFontWrappedAlign(font, align == TextAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == TextAlignment::Right
                                              ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                     static_cast<Uint32>(std::max(wrapWidth, 0)));
        }
        if (surface) {
            out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            out.width = surface->w;
            out.height = surface->h;
            SDL_FreeSurface(surface);
            if (out.texture) {
                SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
            }
        }
    }
    strings_[key] = Entry{out, frame_};
    return out;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = strings_.begin(); it != strings_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.t.texture) SDL_DestroyTexture(it->second.t.texture);
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
