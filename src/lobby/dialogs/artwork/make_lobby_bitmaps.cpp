// Paints the lobby client's pictures into bitmap files, which the build then makes into the program's resources:
// make_lobby_bitmaps FOLDER.
//
// A picture that is opaque throughout becomes a 24-bit bitmap. One with soft edges, such as a button face, becomes a
// 32-bit bitmap whose fourth byte is its coverage, premultiplied, so that its corners show what lies behind it.

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/util/byte_writer.h"
#include "lobby/dialogs/artwork/artwork.h"
#include "lobby/dialogs/artwork/colours.h"
#include "platform/os/file.h"
#include "platform/window/toolkit.h"

namespace lobby {
namespace {

constexpr std::uint16_t kFileMark = 0x4D42;  // "BM"
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 to the inch

bool IsOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0xFF) return false;
        }
    }
    return true;
}

/// A bitmap file: its file header, then what a bitmap resource holds.
Bytes BitmapFile(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::uint16_t bitCount = IsOpaque(image) ? 24 : 32;
    const std::uint32_t stride = (image.width() * bitCount / 8 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * image.height();

    ByteWriter out;
    out.U16(kFileMark);
    out.U32(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
    out.U32(0);
    out.U32(kFileHeaderBytes + kInfoHeaderBytes);

    out.U32(kInfoHeaderBytes);
    out.I32(image.width());
    out.I32(image.height());
    out.U16(1);
    out.U16(bitCount);
    out.U32(0);  // not compressed
    out.U32(pixelBytes);
    out.I32(kPixelsPerMetre);
    out.I32(kPixelsPerMetre);
    out.U32(0);  // no colour table
    out.U32(0);

    // Bottom row first, each row padded to four bytes.
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.U8(qBlue(row[x]));
            out.U8(qGreen(row[x]));
            out.U8(qRed(row[x]));
            if (bitCount == 32) out.U8(qAlpha(row[x]));
        }
        out.Zeros(stride - image.width() * bitCount / 8);
    }
    return out.Finish();
}

}  // namespace
}  // namespace lobby

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_lobby_bitmaps FOLDER\n");
        return EXIT_FAILURE;
    }
    const std::filesystem::path folder = argv[1];
    const auto toolkit = platform::Toolkit::StartOffscreen();
    QApplication::setFont(lobby::LobbyFont());

    std::filesystem::create_directories(folder);
    for (const auto& [name, picture] : lobby::PaintLobbyBitmaps()) {
        if (!platform::WriteFile(folder / (name + ".bmp"), lobby::BitmapFile(picture))) {
            std::fprintf(stderr, "make_lobby_bitmaps: cannot write %s\n", name.c_str());
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
