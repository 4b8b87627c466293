/*
 * Collects a whole picture in memory by calling the data callback until it returns 0. Each chunk
 * is checked before it is appended.
 */
#include "picture_reader.h"

#include <cstring>

namespace ce {

std::optional<std::vector<uint8_t>> PictureReader::readAll(const DecompressImageInfo& info,
                                                           std::string& error)
{
    std::vector<uint8_t> own;
    uint8_t* buffer = info.pbBuffer;
    DWORD capacity = info.dwBufferMax;
    // Without a usable caller buffer, a local one of 4096 bytes serves for all calls.
    if (!buffer || capacity == 0) {
        own.resize(4096);
        buffer = own.data();
        capacity = static_cast<DWORD>(own.size());
    }
    std::vector<uint8_t> data;
    while (true) {
        DWORD count = info.pfnGetData(reinterpret_cast<LPSTR>(buffer), capacity, info.lParam);
        if (count == 0)
            return data;
        // Appending such a count would read past the buffer.
        if (count > capacity) {
            error = "the data callback returned more bytes than the buffer holds";
            return std::nullopt;
        }
        // Exactly maxBytes is still accepted.
        if (data.size() + count > maxBytes) {
            error = "picture larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + count);
    }
}

} // namespace ce
