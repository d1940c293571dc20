#pragma once

namespace engine {

// The director's default GL values: blending on with premultiplied alpha,
// no depth test, no face culling, and the clear colour. Run once after a
// context is created and again after every context loss.
void applyGLDefaultValues();

// Colour the frame is cleared to before the scene is drawn (default black).
void setGLClearColor(float r, float g, float b, float a);

}  // namespace engine
