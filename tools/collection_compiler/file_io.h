#pragma once
// Whole-file reads and writes. Generated files are written so that an
// unchanged result keeps its timestamp (the build then has nothing to
// recompile) and a failed write never leaves a half-written file behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The bytes of the file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

enum class WriteResult { Written, Unchanged };

// Writes `path.tmp` and renames it over `path`, unless `path` already holds
// `content`. Throws std::runtime_error when the file cannot be written.
WriteResult WriteFileIfChanged(const std::filesystem::path& path, std::string_view content);
