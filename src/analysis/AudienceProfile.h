#pragma once
// An audience profile: the fitted model of a history, saved as JSON to predict the rate of new
// titles. A profile carries its format, the program version that wrote it, its features and a
// checksum of the model, so a file of another format, features or hand edits is refused.

#include "analysis/AudienceModel.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora {

inline constexpr std::string_view AudienceProfileFormat = "quillora-audience-profile";
inline constexpr int AudienceProfileVersion = 1;

// The profile's JSON text for the report's model (one line, then a line feed).
std::string AudienceProfileJson(const AudienceReport &report, std::string_view programVersion);

// The model of a profile's bytes. Throws QuilloraError naming fileName when the bytes are no
// profile, of another format version, for other features, or changed since they were written.
AudienceModel ReadAudienceProfile(std::string_view bytes, const std::string &fileName);

// The same for a file; throws QuilloraError with the system's reason when it cannot be read.
AudienceModel LoadAudienceProfile(const std::filesystem::path &file);

} // namespace quillora
