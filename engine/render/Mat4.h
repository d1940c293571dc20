#pragma once

namespace engine {

// A 4x4 matrix in the column-major layout glUniformMatrix4fv expects.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Maps x in [left, right] and y in [bottom, top] to clip space [-1, 1].
    static Mat4 ortho(float left, float right, float bottom, float top) {
        Mat4 r;
        r.m[0] = 2.0f / (right - left);
        r.m[5] = 2.0f / (top - bottom);
        r.m[10] = -1.0f;
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        return r;
    }
};

}  // namespace engine
