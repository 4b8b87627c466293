/*
 * Decodes an in-memory JPEG to RGB and copies it row by row into a new bitmap. decodeJpeg sets up
 * a heap record with the error handlers and passes it to decodeInto, which runs the libjpeg calls.
 * Fatal errors and warnings alike go through onFatalError, which saves the message and jumps back
 * to the setjmp in decodeInto. The record's destructor then releases the libjpeg state on success
 * and failure.
 */
#include "jpeg_decoder.h"

#include "wingdi.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace ce {

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back
// to the decoder. Everything the decoder owns lives in this record, allocated before the
// jump point, so that nothing needs unwinding.
struct JpegDecoding {
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX] = {};
    // Set once jpeg_create_decompress has returned; before that there is no libjpeg state to
    // destroy.
    bool created = false;
    std::shared_ptr<Bitmap> bitmap;
    std::unique_ptr<JSAMPLE[]> row;

    ~JpegDecoding()
    {
        if (created)
            jpeg_destroy_decompress(&decompress);
    }
};

// Needs client_data and the jump point to be set already. The text is formatted before the jump,
// since decodeInto builds its error from it.
void onFatalError(j_common_ptr common)
{
    auto* decoding = static_cast<JpegDecoding*>(common->client_data);
    common->err->format_message(common, decoding->message);
    std::longjmp(decoding->failed, 1);
}

// A warning means corrupt or truncated data: decoding stops there as for an error.
// Trace messages are dropped.
void onMessage(j_common_ptr common, int level)
{
    // libjpeg passes -1 for warnings and 0 or more for trace messages.
    if (level < 0)
        onFatalError(common);
}

bool decodeInto(JpegDecoding& decoding, const std::vector<uint8_t>& data,
                const PictureLimits& limits, std::string& error)
{
    jpeg_decompress_struct& info = decoding.decompress;
    // Returns 0 at first and 1 after a longjmp. This branch reads nothing that changed in a local
    // variable since, as such values would be indeterminate.
    if (setjmp(decoding.failed)) {
        error = std::string("damaged JPEG file: ") + decoding.message;
        return false;
    }
    // Set before the create call, because that call can already fail and reach onFatalError.
    info.client_data = &decoding;
    jpeg_create_decompress(&info);
    decoding.created = true;
    // Bounds libjpeg's own working memory.
    info.mem->max_memory_to_use = 256L * 1024 * 1024;
    jpeg_mem_src(&info, const_cast<unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        error = "JPEG file without an image";
        return false;
    }
    // Checked on the header alone, before jpeg_start_decompress and the bitmap take memory for the
    // full size.
    if (!limits.allows(info.image_width, info.image_height)) {
        error = "JPEG picture too large or empty";
        return false;
    }
    // These must follow jpeg_read_header, which resets them to defaults, and precede
    // jpeg_start_decompress, which fixes them.
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = 1;
    jpeg_start_decompress(&info);
    // The row buffer and the pixel loop count on exactly 3 bytes per pixel.
    if (info.output_components != 3) {
        error = "JPEG colour space not supported";
        return false;
    }
    int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    decoding.bitmap = std::make_shared<Bitmap>(width, height, limits.bitsPerPixel);
    decoding.row = std::make_unique<JSAMPLE[]>(static_cast<size_t>(width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {decoding.row.get()};
        int y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = decoding.row.get() + 3 * x;
            decoding.bitmap->setPixel(x, y, RGB(p[0], p[1], p[2]));
        }
    }
    if (info.output_scanline < info.output_height) {
        error = "JPEG data ends early";
        return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::shared_ptr<Bitmap> decodeJpeg(const std::vector<uint8_t>& data, const PictureLimits& limits,
                                   std::string& error)
{
    if (data.empty()) {
        error = "empty JPEG file";
        return nullptr;
    }
    auto decoding = std::make_unique<JpegDecoding>();
    // jpeg_std_error fills in every handler, so the replacements have to come after it. The empty
    // output_message keeps libjpeg off stderr.
    decoding->decompress.err = jpeg_std_error(&decoding->errors);
    decoding->errors.error_exit = onFatalError;
    decoding->errors.emit_message = onMessage;
    decoding->errors.output_message = [](j_common_ptr) {};
    if (!decodeInto(*decoding, data, limits, error))
        return nullptr;
    // The bitmap is a member, not a local, so it needs an explicit move out before the record
    // dies.
    return std::move(decoding->bitmap);
}

} // namespace ce
