/*
 * Picks a decoder by the leading bytes of the data. decodePicture switches on what sniffPicture
 * finds, passes the data, limits and error on unchanged, and returns the decoder's result as it
 * is.
 */
#include "picture_format.h"

#include "bmp_decoder.h"
#include "gif_decoder.h"
#include "jpeg_decoder.h"

#include <cstring>

namespace ce {

PictureFormat sniffPicture(const std::vector<uint8_t>& data)
{
    // The size is tested first, so data shorter than a signature is no match and memcmp stays
    // inside it.
    auto startsWith = [&](const char* signature, size_t length) {
        return data.size() >= length && std::memcmp(data.data(), signature, length) == 0;
    };
    if (startsWith("BM", 2))
        return PictureFormat::Bmp;
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6))
        return PictureFormat::Gif;
    if (startsWith("\xFF\xD8\xFF", 3))
        return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

std::shared_ptr<Bitmap> decodePicture(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                      std::string& error)
{
    switch (sniffPicture(data)) {
    case PictureFormat::Bmp: return decodeBmpFile(data, limits, error);
    case PictureFormat::Gif: return decodeGif(data, limits, error);
    case PictureFormat::Jpeg: return decodeJpeg(data, limits, error);
    case PictureFormat::Unknown: break;
    }
    error = "not a BMP, GIF or JPEG file";
    return nullptr;
}

} // namespace ce
