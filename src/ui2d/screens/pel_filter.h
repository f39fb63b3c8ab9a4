#pragma once

/// A layer over the whole screen that fades in or out within a second.
class CPelFilter {
public:
    enum class Kind {
        Back,   ///< Black, behind the interface's pictures.
        Front,  ///< Black, in front of them.
        LoadingPicture,
    };
    static constexpr int kKindCount = 3;

    explicit CPelFilter(Kind kind);
    ~CPelFilter();
    CPelFilter(const CPelFilter&) = delete;
    CPelFilter& operator=(const CPelFilter&) = delete;

    bool IsFading() const { return state_ == State::Uncovering || state_ == State::Covering; }
    /// A fade goes on from the present level.
    void Uncover(bool fade);
    /// A fade starts from nothing, also when one is under way.
    void Cover(bool fade);

    /// Steps and draws.
    void Update(float dt);

private:
    enum class State { Clear, Covered, Uncovering, Covering };

    Kind kind_;
    State state_ = State::Clear;
    float level_ = 0;  ///< The opacity.
};
