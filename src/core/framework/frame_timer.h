#pragma once

enum class TimerCommand : int {
    Reset = 0,
    Start = 1,
    Stop = 2,
    Advance = 3,       ///< Moves a stopped timer on by a tenth of a second.
    AbsoluteTime = 4,  ///< Since the process started, stopped or not.
    AppTime = 5,       ///< Without the time spent stopped.
    ElapsedTime = 6,   ///< Since this was last asked, or the timer was started.
};

/// The application's one timer, stopped at first. The last three commands give seconds, the others 0. Main thread only.
float FrameTimer(TimerCommand command);
