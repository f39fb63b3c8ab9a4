#pragma once

/// The time, in seconds, up to which this program's simulation may run.
///
/// In a networked run it follows the host's step times and never passes the last one. In a single-player run it is the
/// sum of the frames' elapsed times.
class WorldTimeManager {
public:
    /// Stops the clock at 0.
    void Reset();

    /// A target has been set since the last reset.
    bool IsRunning() const { return running_; }
    double GetTime() const { return running_ ? worldTime_ : 0.0; }
    void SetTime(double time) { worldTime_ = time; }

    /// Steps between two of the host's step times, 1 to 20; 0 before the first.
    float Stretch() const { return stretch_; }

    /// Starts the clock. In a networked run a target in the past is a fatal stop.
    void SetTarget(double target, float stretch);

    /// Runs up to 1.8 times faster than `elapsedSeconds` while far behind its target.
    void Advance(float elapsedSeconds);

private:
    double CatchUpRate() const;

    float stretch_ = 0.0f;
    double worldTime_ = 0.0;
    double target_ = 0.0;
    bool running_ = false;
};

void CreateWorldTimeManager();
void DestroyWorldTimeManager();

/// A fatal stop and null while there is none.
WorldTimeManager* GetWorldTimeManager();
