/*
 * Encodes a bitmap with libpng, writing through a stdio stream. The pixels are first copied into
 * plain RGB rows, and only then are the libpng structures made and run. An error inside libpng
 * goes to onError, which stores the text in a PngFailure and long jumps back into writePng, where
 * the structures are destroyed and the failure is reported. Success is returned only after the
 * stream has been flushed.
 */
#include "png_writer.h"

#include "wingdi.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ce {

namespace {

// Lives on the stack of writePng; libpng keeps its address as the error pointer, so it must
// outlast the write struct.
struct PngFailure {
    std::string message;
};

// libpng does not allow an error handler to return, so this one ends with the jump. The message is
// copied first, for use after the jump.
void onError(png_structp png, png_const_charp message)
{
    static_cast<PngFailure*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing its warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

} // namespace

bool writePng(const Bitmap& bitmap, const std::filesystem::path& path, std::string& error)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = std::string("cannot create the file: ") + std::strerror(errno);
        return false;
    }
    // Rows prepared before libpng runs, so nothing needs unwinding after a long jump.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(bitmap.height()));
    // png_write_image takes one pointer per row. Each pointer is read after its row has its final
    // size, since a later resize could move the bytes.
    std::vector<png_bytep> rowPointers(rows.size());
    for (int y = 0; y < bitmap.height(); ++y) {
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        // Three bytes per pixel without padding: a width of 5 gives rows of 15 bytes.
        row.resize(static_cast<size_t>(bitmap.width()) * 3);
        for (int x = 0; x < bitmap.width(); ++x) {
            COLORREF color = bitmap.pixel(x, y);
            row[3 * x] = GetRValue(color);
            row[3 * x + 1] = GetGValue(color);
            row[3 * x + 2] = GetBValue(color);
        }
        rowPointers[static_cast<size_t>(y)] = row.data();
    }

    PngFailure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start the PNG encoder";
        return false;
    }
    // Returns 0 when first reached and non-zero when onError jumps here. It must come before the
    // writing calls below, because they report errors by that jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "PNG encoder: " + failure.message;
        return false;
    }
    png_init_io(png, file.get());
    // libpng rejects a width or height of zero, which ends in the branch above.
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
                 static_cast<png_uint_32>(bitmap.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio buffers the output, so a full disk may show only at the flush; ferror also catches a
    // write that failed earlier.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = std::string("cannot write the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace ce
