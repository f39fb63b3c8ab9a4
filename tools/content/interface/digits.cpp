#include "content/interface/digits.h"

#include <cctype>

#include "content/interface/interface.h"
#include "content/interface/style.h"

namespace content {
namespace {

Bytes DigitPicture(const DigitSize& size, char figure, const Colour& colour) {
    Canvas canvas(size.width, size.height);
    const Point centre{static_cast<float>(size.width) / 2, static_cast<float>(size.height) / 2};
    PaintEdged(canvas, Headline({&figure, 1}, centre, size.figureHeight), colour, size.edge);
    return canvas.Tga();
}

std::string DigitPath(const DigitSize& size, const std::string& glyph) {
    std::string folder = size.name;
    for (char& letter : folder) letter = static_cast<char>(std::tolower(letter));
    return "image/font_" + folder + "/FONT_" + size.name + "_" + glyph + ".tga";
}

void AddFigures(DataSet& data, const DigitSize& size, const Colour& colour) {
    for (char figure = '0'; figure <= '9'; ++figure)
        data[DigitPath(size, {'0', figure})] = DigitPicture(size, figure, colour);
}

}  // namespace

void AddDigits(DataSet& data) {
    for (const DigitSize& size : {kSmallDigits, kMediumDigits, kLargeDigits}) {
        AddFigures(data, size, palette::kWhite);
        data[DigitPath(size, "KUGIRI")] = DigitPicture(size, ':', palette::kWhite);
    }
    AddFigures(data, kHugeDigits, palette::kAmber);
}

}  // namespace content
