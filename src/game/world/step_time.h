#pragma once

/// How far this process's world has been simulated, in seconds; 0 without a frame.
double StepTimeNow();

/// A number from 0 to `kRandMax` that depends on the step time alone, so every draw within one step gives the same.
int DrawOfThisStep();
