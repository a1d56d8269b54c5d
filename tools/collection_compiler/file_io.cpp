/*
 * Reads and writes files whole, as bytes in binary mode, so line ends pass through untranslated.
 * Writing first reads the present file to compare it, then goes through a temporary file beside
 * the target.
 */
#include "file_io.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    // `size` is meaningful only without an error, so this test has to come before it is used.
    if (error || !in) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.gcount() != static_cast<std::streamsize>(content.size())) {
        return std::nullopt;
    }
    return content;
}

WriteResult WriteFileIfChanged(const std::filesystem::path& path, std::string_view content)
{
    // A file that is absent or cannot be read counts as different and leads to a write.
    if (const std::optional<std::string> existing = ReadWholeFile(path); existing && *existing == content) {
        return WriteResult::Unchanged;
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing flushes the buffer, so a late failure such as a full disk shows in the state
        // tested next. The file must also be closed before it is renamed or removed.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot replace " + path.string() + ": " + error.message());
    }
    return WriteResult::Written;
}
