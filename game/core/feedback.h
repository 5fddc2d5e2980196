// Answers to moves that the board refuses or that lead nowhere, and traces of presses whose count
// stays hidden. Each is a short-lived mark drawn over a piece, made of copies of the piece's own
// pictures: the piece itself (its transform, colours and shown flags, which the rules read and
// undo restores) is never touched, so no answer changes what a move does. A mark is no puzzle
// state: it lives under a scene root of its own and ends by itself.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace game {

// A refused move: the piece's pictures, tinted vermilion, shake side to side and fade out. It
// shows in the frame of the move and lasts FeedbackMark::kRefuseSeconds.
void Refuse(engine::Object* piece);
// The same for several pieces at once (a clash between two cells, a whole path at a dead end).
void Refuse(const std::vector<engine::Object*>& pieces);
// A press taken without showing what it counted: a ring `diameter` world units across grows from
// the piece's centre and fades.
void Trace(engine::Object* piece, float diameter);

class FeedbackMark : public engine::Component {
public:
    enum class Kind { Shake, Ring };
    static constexpr float kRefuseSeconds = 0.45f;
    static constexpr float kTraceSeconds = 0.5f;
    static constexpr float kShakeUnits = 0.6f;  // the swing's half-width, world units
    static constexpr float kShakeHertz = 14;

    Kind kind = Kind::Shake;
    float age = 0;  // seconds since the move
    engine::Vec3 origin;
    float opacity = 0.75f;  // of the copies in the move's frame

    void Update() override;
    // One frame of the mark at `age` seconds: offset, tint and opacity; false once it is over.
    bool Show();
};

}  // namespace game
