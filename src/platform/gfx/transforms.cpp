#include "platform/gfx/transforms.h"

#include <cmath>
#include <utility>

namespace gfx {
namespace {

Matrix ScaledPerspective(float scaleX, float scaleY, float nearZ, float farZ) {
    Matrix result;
    result.m[0][0] = scaleX;
    result.m[1][1] = scaleY;
    result.m[2][2] = farZ / (farZ - nearZ);
    result.m[2][3] = 1;
    result.m[3][2] = nearZ * farZ / (nearZ - farZ);
    result.m[3][3] = 0;
    return result;
}

}  // namespace

Matrix Orthographic(float width, float height, float nearZ, float farZ) {
    Matrix result;
    result.m[0][0] = 2 / width;
    result.m[1][1] = 2 / height;
    result.m[2][2] = 1 / (farZ - nearZ);
    result.m[3][2] = nearZ / (nearZ - farZ);
    return result;
}

Matrix Perspective(float width, float height, float nearZ, float farZ) {
    return ScaledPerspective(2 * nearZ / width, 2 * nearZ / height, nearZ, farZ);
}

Matrix PerspectiveFov(float fovY, float aspect, float nearZ, float farZ) {
    const float scaleY = 1 / std::tan(fovY / 2);
    return ScaledPerspective(scaleY / aspect, scaleY, nearZ, farZ);
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            result.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return result;
}

Matrix Transpose(const Matrix& matrix) {
    Matrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) result.m[i][j] = matrix.m[j][i];
    }
    return result;
}

// Gauss-Jordan elimination of [matrix | identity], with row pivoting.
std::optional<Matrix> Inverse(const Matrix& matrix) {
    std::array<std::array<double, 8>, 4> rows{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) rows[i][j] = matrix.m[i][j];
        rows[i][4 + i] = 1;
    }
    for (int column = 0; column < 4; ++column) {
        for (int i = column + 1; i < 4; ++i) {
            if (std::abs(rows[i][column]) > std::abs(rows[column][column])) std::swap(rows[i], rows[column]);
        }
        const double pivot = rows[column][column];
        if (pivot == 0) return std::nullopt;
        for (double& value : rows[column]) value /= pivot;
        for (int i = 0; i < 4; ++i) {
            const double factor = i == column ? 0 : rows[i][column];
            for (int j = 0; j < 8; ++j) rows[i][j] -= factor * rows[column][j];
        }
    }
    Matrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) result.m[i][j] = static_cast<float>(rows[i][4 + j]);
    }
    return result;
}

Matrix ObjectToClip(const Matrix& world, const Matrix& view, const Matrix& projection) {
    return Multiply(Multiply(world, view), projection);
}

Float3 Normalize(Float3 vector) {
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
    return length > 0 ? Float3(vector.x / length, vector.y / length, vector.z / length) : Float3();
}

Float3 TransformDirection(Float3 direction, const Matrix& matrix) {
    const auto column = [&](int j) {
        return direction.x * matrix.m[0][j] + direction.y * matrix.m[1][j] + direction.z * matrix.m[2][j];
    };
    return {column(0), column(1), column(2)};
}

}  // namespace gfx
