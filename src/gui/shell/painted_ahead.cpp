/*
 * Stores 32-bit images as a short header plus raw pixel rows, and reads them back from resources.
 * PaintedAhead builds the resource name from picture name and scale, then hands the data to
 * PaintedAheadImage. Writer and reader must agree on the header layout and row length. Failures
 * come back as a null image or empty bytes.
 */
#include "gui/shell/painted_ahead.h"

#include <QResource>
#include <array>
#include <cstdint>
#include <cstring>

namespace tarvex {

namespace {

constexpr std::array<char, 4> kMagic = {'T', 'V', 'P', '1'};
// The magic, then the width, the height and QImage's format, each a little-endian 32-bit number.
constexpr int kHeaderSize = 16;
constexpr int kBytesPerPixel = 4;

void PutNumber(QByteArray& bytes, std::uint32_t value) {
    // Lowest byte first: 300 is written as 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes.append(char((value >> shift) & 0xff));
}

std::uint32_t NumberAt(const QByteArray& bytes, int offset) {
    std::uint32_t value = 0;
    // Without the cast to an unsigned byte, a byte of 0x80 or more could be sign-extended and
    // spoil the higher bits.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t(std::uint8_t(bytes[offset + i])) << (8 * i);
    return value;
}

}  // namespace

QString PaintedAheadName(std::string_view name, qreal scale) {
    return QString::fromLatin1(name.data(), qsizetype(name.size())) + '@' + QString::number(scale);
}

QByteArray PaintedAheadBytes(const QImage& image) {
    if (image.isNull() || image.depth() != 8 * kBytesPerPixel) return {};
    QByteArray bytes(kMagic.data(), kMagic.size());
    PutNumber(bytes, std::uint32_t(image.width()));
    PutNumber(bytes, std::uint32_t(image.height()));
    PutNumber(bytes, std::uint32_t(image.format()));
    const qsizetype row = qsizetype(image.width()) * kBytesPerPixel;
    for (int y = 0; y < image.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), row);
    }
    return bytes;
}

QImage PaintedAheadImage(const QByteArray& bytes, qreal scale) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.constData(), kMagic.data(), 4) != 0) {
        return {};
    }
    const std::uint32_t width = NumberAt(bytes, 4);
    const std::uint32_t height = NumberAt(bytes, 8);
    const auto format = QImage::Format(NumberAt(bytes, 12));
    constexpr std::uint32_t kLargestSide = 1 << 14;
    // The size must match exactly before any row is copied: a 2 by 3 image needs 16 + 24 = 40
    // bytes.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
        format <= QImage::Format_Invalid || format >= QImage::NImageFormats ||
        bytes.size() != kHeaderSize + qsizetype(width) * height * kBytesPerPixel) {
        return {};
    }
    QImage image(int(width), int(height), format);
    // A format in the valid range may still have another depth, and its shorter rows would be
    // overrun by the copy below.
    if (image.isNull() || image.depth() != 8 * kBytesPerPixel) return {};
    const qsizetype row = qsizetype(width) * kBytesPerPixel;
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), bytes.constData() + kHeaderSize + y * row, size_t(row));
    }
    // The scale is not in the bytes, so it comes from the caller.
    image.setDevicePixelRatio(scale);
    return image;
}

QImage PaintedAhead(std::string_view name, qreal scale) {
    const QResource resource(":/painted/" + PaintedAheadName(name, scale));
    if (!resource.isValid()) return {};
    return PaintedAheadImage(resource.uncompressedData(), scale);
}

}  // namespace tarvex
