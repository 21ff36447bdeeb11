#pragma once

#include <vector>

namespace tvscene {

// Animation clock of one actor: the animation list (0 = the whole timeline, then the added
// ranges), the current animation and its frame counted from the animation's start.
class AnimationState {
public:
    struct Range {
        float start;  // absolute frames on the model's timeline
        float end;
    };

    // Animation 0 spans frames 0..length; resets the clock.
    void reset(float timelineLength);

    int addRange(int source, float start, float end);
    int count() const { return static_cast<int>(ranges_.size()); }
    float length(int id) const;
    int current() const { return current_; }
    bool select(int id);

    float frame() const { return frame_; }
    void setFrame(float frame);
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void play(float speed);
    void pause() { playing_ = false; }
    void stop();
    bool finished() const { return finished_; }
    bool playing() const { return playing_; }

    // Advances by seconds at speed x rate frames per second.
    void tick(float seconds, float rate);

    // The absolute timeline frame of the current pose.
    float timelineFrame() const;

private:
    std::vector<Range> ranges_{Range{0.0f, 0.0f}};
    int current_ = 0;
    float frame_ = 0.0f;
    float speed_ = 1.0f;
    bool playing_ = false;
    bool loop_ = true;
    bool finished_ = false;
};

}  // namespace tvscene
