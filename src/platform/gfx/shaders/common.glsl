// Precedes both halves of every program.

#define saturate(x) clamp((x), 0.0, 1.0)

#ifdef FLAT_SHADING
#define SHADED flat
#else
#define SHADED smooth
#endif
