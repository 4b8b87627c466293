// Running the emulator library as tandemo-emu would, from inside a test: a working folder
// to run in, captured error output, and reading back the PNG and JSON files it writes.
#pragma once

#include "session.h"
#include "support/temp_dir.h"

#include <nlohmann/json.hpp>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace emutest {

// Runs in a fresh folder (scripts write their files relative to it) and goes back after.
class WorkingFolder {
  public:
    WorkingFolder() : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir_.path());
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_.path() / name; }

    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir_.path() / name) << text;
    }

  private:
    tandemo::test::TempDir dir_;
    std::filesystem::path previous_;
};

struct RunResult {
    int status = 0;
    std::string errors;
};

inline RunResult run(ce::emu::SessionOptions options)
{
    std::ostringstream errors;
    RunResult result;
    result.status = ce::emu::runSession(options, errors);
    result.errors = errors.str();
    return result;
}

inline ce::emu::SessionOptions scriptOptions(const std::filesystem::path& script)
{
    ce::emu::SessionOptions options;
    options.headless = true;
    options.script = script;
    return options;
}

inline nlohmann::json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// A PNG read back as 8-bit RGB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t pixel(int x, int y) const // 0x00RRGGBB
    {
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    }
};

inline std::optional<Picture> readPng(const std::filesystem::path& file)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// The first window of a dump (at any depth) with that class.
inline const nlohmann::json* findWindow(const nlohmann::json& windows, const std::string& cls)
{
    for (const auto& window : windows) {
        if (window["class"] == cls)
            return &window;
        if (const nlohmann::json* child = findWindow(window["children"], cls))
            return child;
    }
    return nullptr;
}

} // namespace emutest
