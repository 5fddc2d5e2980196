// Where the game's view sits in a window. The game is laid out for phones: its view is never wider
// than 3:4 portrait nor taller than 9:21. A wider window shows it in a centred column, a taller one
// in a centred band; the world's backdrop carries on out to the window's edges, while the pieces
// and the interface stay inside the view.
#pragma once

#include <cmath>

namespace frontend {

// The widest and the tallest view, as width / height.
inline constexpr float kWidestView = 3.0f / 4.0f;
inline constexpr float kTallestView = 9.0f / 21.0f;

// In window pixels, from the top left.
struct View {
    float x = 0, y = 0, width = 0, height = 0;
};

inline View GameView(float windowWidth, float windowHeight) {
    View v{0, 0, windowWidth, windowHeight};
    if (windowWidth <= 0 || windowHeight <= 0) return v;
    // Whole pixels, so that the view's edges stay sharp.
    if (windowWidth > windowHeight * kWidestView) {
        v.width = std::round(windowHeight * kWidestView);
        v.x = std::floor((windowWidth - v.width) / 2);
    } else if (windowWidth < windowHeight * kTallestView) {
        v.height = std::round(windowWidth / kTallestView);
        v.y = std::floor((windowHeight - v.height) / 2);
    }
    return v;
}

}  // namespace frontend
