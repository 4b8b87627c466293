#include "output_file.h"

#include <fstream>
#include <stdexcept>

namespace ce::emu {

void checkWritable(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("cannot write '" + file.string() + "': no folder '" +
                                 folder.string() + "'");
    if (std::filesystem::is_directory(file, error))
        throw std::runtime_error("cannot write '" + file.string() + "': it is a folder");
}

void writeOutputFile(const std::filesystem::path& file, const std::string& contents)
{
    checkWritable(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write '" + file.string() + "'");
    out << contents;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write '" + file.string() + "'");
}

} // namespace ce::emu
