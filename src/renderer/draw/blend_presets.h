#pragma once

// How the next pass combines with what the target holds. There must be a device.

void agBlendOpaque();
void agBlendAdd();
void agBlendAddAlpha();     ///< Adds the colour times its alpha.
void agBlendDarken();       ///< Multiplies by one minus the colour.
void agBlendDarkenAlpha();  ///< Multiplies by one minus the alpha.
void agBlendMultiply();
void agBlendAlpha();
void agBlendOver();  ///< Adds the colour over the target times one minus the alpha.
