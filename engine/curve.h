// A curve from keys (time, value), linear between keys and flat outside them.
#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
};

struct Curve {
    std::vector<CurveKey> keys;  // sorted by time

    float Evaluate(float t) const {
        if (keys.empty()) return t;  // no keys: the identity
        if (t <= keys.front().time) return keys.front().value;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const CurveKey& a = keys[i - 1];
                const CurveKey& b = keys[i];
                float span = b.time - a.time;
                return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
            }
        }
        return keys.back().value;
    }
    // A smooth ease in and out from (0, 0) to (1, 1).
    static Curve EaseInOut() {
        Curve c;
        for (int i = 0; i <= 8; ++i) {
            float t = i / 8.0f;
            c.keys.push_back({t, t * t * (3 - 2 * t)});
        }
        return c;
    }
};

}  // namespace engine
