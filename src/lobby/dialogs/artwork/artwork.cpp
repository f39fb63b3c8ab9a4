#include "lobby/dialogs/artwork/artwork.h"

#include <QPainter>
#include <QPainterPath>

#include "lobby/dialogs/artwork/colours.h"

namespace lobby {
namespace {

constexpr QSize kMainSize(768, 560);
constexpr QSize kLoginSize(402, 278);
constexpr QColor kPaleTeal(0x8F, 0xD6, 0xCE);
constexpr QColor kPaleSlate(0xBC, 0xCB, 0xE8);

QImage Paint(QSize size, const auto& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(image.rect()));
    painter.end();
    return image;
}

QBrush Fade(const QRectF& area, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

void DrawPlate(QPainter& painter, const QRectF& area, const QBrush& fill, const QColor& edge, double radius = 4) {
    painter.setPen(edge);
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void DrawLettering(QPainter& painter, const QRectF& area, int alignment, const char* letters, int pixels,
                   const QColor& colour) {
    QFont font = painter.font();
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, alignment | Qt::AlignVCenter, letters);
}

/// A jointed doll that waves, about `height` tall, standing on `feet`. A negative `facing` mirrors it.
void DrawDoll(QPainter& painter, QPointF feet, double height, const QColor& colour, double facing = 1) {
    static const QList<QPointF> kLimbs[] = {
        {{0.02, -0.70}, {0, -0.42}},
        {{0.02, -0.67}, {0.20, -0.72}, {0.29, -0.90}},
        {{0.02, -0.67}, {-0.17, -0.59}, {-0.24, -0.43}},
        {{0, -0.42}, {0.15, -0.25}, {0.14, -0.05}},
        {{0, -0.42}, {-0.08, -0.22}, {-0.20, -0.05}},
    };
    painter.save();
    painter.translate(feet);
    painter.scale(height * facing, height);
    painter.setPen(QPen(colour, 0.10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QList<QPointF>& limb : kLimbs) painter.drawPolyline(QPolygonF(limb));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0.03, -0.88), 0.11, 0.11);
    painter.restore();
}

void DrawMainBackground(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, Fade(area, kSand.lighter(106), kSand));

    const QRectF banner(0, 0, area.width(), 39);
    painter.fillRect(banner, Fade(banner, kSlate, kNight));
    painter.fillRect(QRectF(0, banner.bottom(), area.width(), 2), kTeal);
    DrawDoll(painter, {22, 34}, 29, kOrange);
    DrawLettering(painter, {38, 0, 120, 40}, Qt::AlignLeft, "Roomdesk", 19, kPaleSand);
    DrawPlate(painter, {160, 9, 232, 24}, kPaleSand, kNight);

    // The own room, and beside it the state of its game.
    DrawPlate(painter, {6, 45, 545, 98}, kPaleSand, kSand.darker(125));
    DrawPlate(painter, {555, 45, 207, 98}, QColor(0xD3, 0xEC, 0xE4), kTeal);

    painter.fillRect(QRectF(6, 312, area.width() - 12, 1), kSand.darker(120));
    DrawDoll(painter, {668, 518}, 56, kTeal);
    DrawDoll(painter, {718, 518}, 56, kSlate, -1);
    painter.fillRect(QRectF(0, area.bottom() - 5, area.width(), 5), kSlate);
}

void DrawLoginBackground(QPainter& painter, const QRectF& area) {
    constexpr double kGround = 238;
    painter.fillRect(area, Fade(area, kNight, kSlate.lighter(125)));

    painter.setPen(Qt::NoPen);
    painter.setBrush(kOrange);
    painter.drawEllipse(QPointF(305, 178), 74, 74);

    QPainterPath hills({0, 205});
    hills.cubicTo(90, 170, 190, 240, area.width(), 212);
    hills.lineTo(area.width(), kGround);
    hills.lineTo(0, kGround);
    painter.fillPath(hills, kTeal.darker(115));

    DrawDoll(painter, {272, kGround}, 104, kPaleSand);
    DrawDoll(painter, {345, kGround}, 92, kNight, -1);
    painter.fillRect(QRectF(0, kGround, area.width(), area.height() - kGround), kNight);

    DrawLettering(painter, {18, 96, 220, 44}, Qt::AlignLeft, "Roomdesk", 36, kPaleSand);
    DrawLettering(painter, {20, 138, 220, 20}, Qt::AlignLeft, "ZYNPLAY ONLINE LOBBY", 12, kPaleTeal);
}

struct ButtonDesign {
    const char* name;
    QSize size;
    QColor colour;
    const char* lettering = "";  ///< For the buttons that get no caption.
};

constexpr ButtonDesign kButtons[] = {
    {"BTN_STD", {108, 24}, kPaleTeal},
    {"BTN_START", {178, 46}, kOrange},
    {"BTN_WIN", {104, 24}, kPaleSlate},
    {"BTN_GREEN", {72, 24}, QColor(0xA9, 0xDB, 0xA8)},
    {"BTN_LOGIN", {102, 21}, kSand},
    {"BTN_KR", {122, 24}, kTeal, "KR WEB"},
    {"BTN_ZYN", {122, 24}, QColor(0xD9, 0x6A, 0x14), "ZYNPLAY WEB"},
};

constexpr const char* kFaces[] = {"_UP", "_DN", "_DS", "_MO"};

QImage PaintButton(const ButtonDesign& design, std::string_view face) {
    QColor top = design.colour.lighter(118);
    QColor bottom = design.colour;
    if (face == "_DN") {
        top = design.colour.darker(122);
    } else if (face == "_MO") {
        top = design.colour.lighter(135);
        bottom = design.colour.lighter(112);
    } else if (face == "_DS") {
        top = bottom = QColor(0xD9, 0xD5, 0xCB);
    }
    return Paint(design.size, [&](QPainter& painter, const QRectF& area) {
        DrawPlate(painter, area, Fade(area, top, bottom), bottom.darker(160));
        DrawLettering(painter, area, Qt::AlignHCenter, design.lettering, 12, Qt::white);
    });
}

QImage PaintProgramIcon() {
    return Paint({64, 64}, [](QPainter& painter, const QRectF& area) {
        DrawPlate(painter, area, Fade(area, kSlate, kNight), kNight, 12);
        DrawDoll(painter, {31, 58}, 52, kOrange);
    });
}

}  // namespace

std::vector<std::pair<std::string, QImage>> PaintLobbyBitmaps() {
    std::vector<std::pair<std::string, QImage>> bitmaps{
        {"MAINDLG_BG", Paint(kMainSize, DrawMainBackground)},
        {"LOGINDLG_BG", Paint(kLoginSize, DrawLoginBackground)},
        {"PROGRAM_ICON", PaintProgramIcon()},
    };
    for (const ButtonDesign& design : kButtons) {
        for (const char* face : kFaces)
            bitmaps.emplace_back(design.name + std::string(face), PaintButton(design, face));
    }
    return bitmaps;
}

}  // namespace lobby
