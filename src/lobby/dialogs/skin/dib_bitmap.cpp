#include "lobby/dialogs/skin/dib_bitmap.h"

#include <QPainter>
#include <optional>
#include <vector>

#include "lobby/dialogs/look.h"
#include "lobby/dialogs/skin/bitmap_resources.h"

namespace lobby {
namespace {

constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr int kRowAlignment = 4;

struct DibHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitCount = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t usedColours = 0;
    bool core = false;  ///< Its colour table has entries of three bytes, not four.
};

std::optional<DibHeader> ReadHeader(ByteReader& in) {
    DibHeader header;
    const std::uint32_t size = in.U32();
    if (size == kCoreHeaderBytes) {
        header.core = true;
        header.width = in.U16();
        header.height = in.U16();
        in.U16();  // planes
        header.bitCount = in.U16();
    } else if (size == kInfoHeaderBytes) {
        header.width = in.I32();
        header.height = in.I32();
        in.U16();  // planes
        header.bitCount = in.U16();
        header.compression = in.U32();
        in.Skip(12);  // image size and resolution
        header.usedColours = in.U32();
        in.U32();  // important colours
    } else {
        return std::nullopt;
    }
    return in.Ok() ? std::optional(header) : std::nullopt;
}

std::uint32_t ColourCount(const DibHeader& header) {
    if (header.usedColours != 0) return header.usedColours;
    switch (header.bitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

/// Entries are blue, green, red, and in the information form one byte more that means nothing.
std::optional<QList<QRgb>> ReadColourTable(ByteReader& in, const DibHeader& header) {
    const std::size_t entryBytes = header.core ? 3 : 4;
    const std::uint32_t count = ColourCount(header);
    if (!in.Expect(count, entryBytes)) return std::nullopt;
    QList<QRgb> table;
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const std::uint8_t blue = in.U8();
        const std::uint8_t green = in.U8();
        const std::uint8_t red = in.U8();
        in.Skip(entryBytes - 3);
        table.push_back(qRgb(red, green, blue));
    }
    return table;
}

/// Indices past the end of the colour table show black.
QImage MakeIndexedImage(const DibHeader& header, QList<QRgb> table) {
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height), QImage::Format_Indexed8);
    constexpr int kIndices = 256;
    table.resize(kIndices, qRgb(0, 0, 0));
    image.setColorTable(table);
    return image;
}

QRgb ReadPixel(ByteSpan row, std::int64_t x, int bitCount) {
    const auto at = [&](std::int64_t byte) { return static_cast<QRgb>(row[static_cast<std::size_t>(byte)]); };
    switch (bitCount) {
        case 1: return at(x / 8) >> (7 - x % 8) & 0x1;
        case 4: return at(x / 2) >> (x % 2 == 0 ? 4 : 0) & 0xF;
        case 8: return at(x);
        case 16: {
            // Five bits each of red, green and blue.
            const QRgb value = at(2 * x) | at(2 * x + 1) << 8;
            const auto widen = [](QRgb five) { return five << 3 | five >> 2; };
            return qRgb(widen(value >> 10 & 0x1F), widen(value >> 5 & 0x1F), widen(value & 0x1F));
        }
        case 24: return qRgb(at(3 * x + 2), at(3 * x + 1), at(3 * x));
        default: return qRgba(at(4 * x + 2), at(4 * x + 1), at(4 * x), at(4 * x + 3));
    }
}

/// A null image when the header and the bytes make no picture.
QImage MakeImage(ByteReader& in, const DibHeader& header, const QList<QRgb>& table) {
    const bool indexed = header.bitCount <= 8;
    const bool known = header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 || header.bitCount == 16 ||
                       header.bitCount == 24 || header.bitCount == 32;
    if (!known || header.compression != kUncompressed || header.width == 0 || header.height == 0) return {};
    const std::size_t stride =
        static_cast<std::size_t>((header.width * header.bitCount + 8 * kRowAlignment - 1) / (8 * kRowAlignment)) *
        kRowAlignment;
    if (!in.Expect(static_cast<std::size_t>(header.height), stride)) return {};

    QImage image = indexed ? MakeIndexedImage(header, table)
                           : QImage(static_cast<int>(header.width), static_cast<int>(header.height),
                                    header.bitCount == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = image.height() - 1; y >= 0; --y) {
        const ByteSpan row = in.Take(stride);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = ReadPixel(row, x, header.bitCount);
            if (indexed) {
                image.setPixel(x, y, pixel);
            } else {
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = pixel;
            }
        }
    }
    return image;
}

}  // namespace

bool CDibBitmap::LoadFromResource(const QString& name) {
    image_ = {};
    const ByteSpan resource = FindBitmapResource(name.toStdString());
    return !resource.empty() && LoadFromBytes(resource);
}

bool CDibBitmap::LoadFromBytes(ByteSpan resource) {
    image_ = {};
    ByteReader in(resource);
    const std::optional<DibHeader> header = ReadHeader(in);
    if (header && (header->width < 0 || header->height < 0)) return false;
    const std::optional<QList<QRgb>> table = header ? ReadColourTable(in, *header) : std::nullopt;
    if (table) image_ = MakeImage(in, *header, *table);
    if (!IsLoaded()) ShowBox(nullptr, "BITMAP is NULL.");
    return IsLoaded();
}

void CDibBitmap::DrawBitmap(QPainter& painter, const QRect& target, const QRect& source) const {
    const QSize visible = target.size().boundedTo(source.size());
    const QSize hidden = source.size() - visible;
    const QPoint corner = source.topLeft() + QPoint(hidden.width() / 2, hidden.height() / 2);
    // Blended: a face's soft corners show the window behind it, and an opaque picture covers it as a copy would.
    painter.drawImage(target.topLeft(), image_, QRect(corner, visible));
}

}  // namespace lobby
