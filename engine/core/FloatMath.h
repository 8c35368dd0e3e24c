// FloatMath: the game's one implementation of the transcendental functions on floats (sine,
// cosine, tangent and their inverses, exp, log, pow). The C library's differ between
// platforms in the last bit (glibc natively, musl in the browser), and physics grows a bit
// into a different race; these use only +, -, ×, ÷ and √ in double precision, which every
// platform rounds alike, so native and web builds get the same bits. Results are within one
// unit in the last place of the exact value (nearly always the correctly rounded float).
//
// LibmRouting.cpp makes these the sinf, cosf, powf… of the whole program — std::sin(float),
// GLM and Bullet's calls included — so nothing has to call them by name.
#pragma once

namespace engine::math {

float Sin(float x);
float Cos(float x);
void SinCos(float x, float* sine, float* cosine);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Exp2(float x);
float Log(float x);
float Log2(float x);
float Log10(float x);
float Pow(float x, float y);

}  // namespace engine::math
