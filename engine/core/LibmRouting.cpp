// The C library's float transcendental functions, defined here so that every call in the
// program — ours, std::sin(float), GLM's and Bullet's (also Debian's shared Bullet, whose
// calls the dynamic linker binds to the program's own definitions) — goes to FloatMath, and
// native and web builds compute the same bits. No C header is included: their declarations
// of these names carry attributes that a definition here would contradict.
#include "engine/core/FloatMath.h"

extern "C" {

float sinf(float x) { return engine::math::Sin(x); }
float cosf(float x) { return engine::math::Cos(x); }
// Compilers merge sinf(x) and cosf(x) into one sincosf call.
void sincosf(float x, float* sine, float* cosine) { engine::math::SinCos(x, sine, cosine); }
float tanf(float x) { return engine::math::Tan(x); }
float asinf(float x) { return engine::math::Asin(x); }
float acosf(float x) { return engine::math::Acos(x); }
float atanf(float x) { return engine::math::Atan(x); }
float atan2f(float y, float x) { return engine::math::Atan2(y, x); }
float expf(float x) { return engine::math::Exp(x); }
float exp2f(float x) { return engine::math::Exp2(x); }
float logf(float x) { return engine::math::Log(x); }
float log2f(float x) { return engine::math::Log2(x); }
float log10f(float x) { return engine::math::Log10(x); }
float powf(float x, float y) { return engine::math::Pow(x, y); }

}  // extern "C"
