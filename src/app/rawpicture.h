#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstring>

namespace velkaram {

// A picture kept as its pixels, ready to show without decoding: a 16-byte
// header ("VKRGB32", a zero byte, then width and height as 32-bit little
// endian numbers) and the rows top to bottom, 4 bytes a pixel (0xffRRGGBB).
// The splash is kept so: decoding it from PNG (and finding Qt's image
// readers first) took a tenth of the time before its first sight.
inline constexpr char RawPictureMagic[8] = {'V', 'K', 'R', 'G', 'B', '3', '2', '\0'};

inline QByteArray toRawPicture(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes(RawPictureMagic, sizeof RawPictureMagic);
    bytes.append(16 - bytes.size(), '\0');
    qToLittleEndian<quint32>(quint32(pixels.width()), bytes.data() + 8);
    qToLittleEndian<quint32>(quint32(pixels.height()), bytes.data() + 12);
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), qsizetype(pixels.width()) * 4);
    return bytes;
}

// A copy of the picture in bytes; a null image for anything else.
inline QImage fromRawPicture(const QByteArray &bytes)
{
    if (bytes.size() < 16 || std::memcmp(bytes.constData(), RawPictureMagic, sizeof RawPictureMagic) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + 8);
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 12);
    if (width == 0 || height == 0 || width > 32768 || height > 32768
        || quint64(bytes.size() - 16) != quint64(width) * height * 4)
        return {};
    return QImage(reinterpret_cast<const uchar *>(bytes.constData()) + 16, int(width), int(height),
                  qsizetype(width) * 4, QImage::Format_RGB32)
        .copy();
}

} // namespace velkaram
