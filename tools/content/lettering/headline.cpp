#include <map>
#include <vector>

#include "content/lettering/lettering.h"

namespace content {
namespace {

// In grid units.
constexpr float kLetterWidth = 4, kLetterHeight = 6, kPenWidth = 1.45f, kAdvance = 6;

/// Pen strokes through grid points, each written as its x and y figures; a space lifts the pen.
const std::map<char, std::string_view> kStrokes{
    {'0', "103041453616050110"},
    {'1', "112026 1636"},
    {'2', "01103041423313040646"},
    {'3', "011030414233 23334445361605"},
    {'4', "00031444 4046"},
    {'5', "400003334445361605"},
    {'6', "30100105163645443303"},
    {'7', "00404116"},
    {'8', "13020110304142331304051636454433"},
    {'9', "16364541301001021343"},
    {'A', "060110304146 0444"},
    {'D', "00304145360600"},
    {'E', "40000646 0333"},
    {'F', "400006 0333"},
    {'G', "41301001051636454323"},
    {'I', "1030 2026 1636"},
    {'L', "000646"},
    {'M', "0600234046"},
    {'N', "06004640"},
    {'O', "103041453616050110"},
    {'P', "06003041433404"},
    {'R', "06003041423303 2346"},
    {'S', "413010010213334445361605"},
    {'T', "0040 2026"},
    {'U', "000516364540"},
    {'V', "002640"},
    {'W', "0006234640"},
    {'Y', "002340 2326"},
    {'Z', "00400646"},
    {':', "2222 2525"},
    {'!', "2024 2626"},
    {' ', ""},
};

void AddLetter(std::vector<Shape>& lines, std::string_view strokes, Point origin, float unit) {
    const auto pointAt = [&](std::size_t i) {
        return Point{origin.x + unit * static_cast<float>(strokes[i] - '0'),
                     origin.y + unit * static_cast<float>(strokes[i + 1] - '0')};
    };
    for (std::size_t i = 0; i + 2 < strokes.size(); i += 2) {
        if (strokes[i + 2] == ' ')
            ++i;
        else
            lines.push_back(Line(pointAt(i), pointAt(i + 2), kPenWidth * unit));
    }
}

}  // namespace

Shape Headline(std::string_view text, Point anchor, float height, Align align) {
    const float unit = height / (kLetterHeight + kPenWidth);
    const float width = unit * (kAdvance * static_cast<float>(text.size() - 1) + kLetterWidth + kPenWidth);
    Point origin{LeftEdge(anchor, width, align) + unit * kPenWidth / 2, anchor.y - unit * kLetterHeight / 2};
    std::vector<Shape> lines;
    for (const char letter : text) {
        AddLetter(lines, kStrokes.at(letter), origin, unit);
        origin.x += unit * kAdvance;
    }
    return Union(std::move(lines));
}

}  // namespace content
